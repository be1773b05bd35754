#include "shell_services/ToolTips.h"

#include <QApplication>
#include <QEvent>

namespace {
// Eats the tooltip events while the tooltips are off.
class FiltreInfobulles : public QObject {
public:
    bool eteint = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (eteint && e->type() == QEvent::ToolTip) return true;
        return QObject::eventFilter(o, e);
    }
};
FiltreInfobulles* g_filtre = nullptr;
}  // namespace

void InstallToolTip() {
    if (g_filtre || !qApp) return;
    g_filtre = new FiltreInfobulles;
    g_filtre->setParent(qApp);
    qApp->installEventFilter(g_filtre);
}

void SetToolTipMaxWidth(int) {
    // Qt wraps rich-text tooltips itself; plain tooltips keep their own line breaks.
}

void SetToolTipOff(bool eteint) {
    InstallToolTip();
    if (g_filtre) g_filtre->eteint = eteint;
}

bool GetToolTipOff() { return g_filtre && g_filtre->eteint; }

void ToolTipsPrincipal() {
    // The tooltip texts of the main window's controls come with the shell services.
}

void RemoveToolTip() {
    if (!g_filtre) return;
    qApp->removeEventFilter(g_filtre);
    delete g_filtre;
    g_filtre = nullptr;
}
