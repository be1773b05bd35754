#pragma once
// Fixture of the data sheet editor tests: the main window started on a 1366 x 768 work area
// with a named product and label file, the help topics recorded, and the editor opened
// through its menu entry with a test pilot in place of its modal event loop.

#include "KordavinTest.h"

#include "main_window/frmKordavin.h"
#include "sds_editor/frmFDS.h"

#include "platform/ControlesVB.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class EditeurFDSTest : public KordavinTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the editor from the main window's menu, runs `action` on it, then closes it as
    // the window's close button does.
    void editer(const std::function<void(frmFDS&)>& action);
    // Value of the working document's section "FDS" (read from the disk).
    QString stocke(const QString& cle) const;
    // Value of the label file on disk.
    QString etiquette(const QString& section, const QString& cle) const;
    QString cheminEtiquette() const;
    // Writes a stock-phrase section's switch (NewLine...).
    void phrases(const QString& section, const QString& cle, const QString& valeur);
    std::vector<QString> titres() const;

    frmKordavin* f = nullptr;
    std::vector<int> topics_;
};

// The entries of a checked list, in their order.
inline QStringList items(const ListeCoches* l) {
    QStringList t;
    for (int k = 0; k < l->ListCount(); ++k) t.append(l->List(k));
    return t;
}
