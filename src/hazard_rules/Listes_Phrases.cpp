#include "hazard_rules/Listes_Phrases.h"

#include "main_window/frmKordavin.h"
#include "platform/dossiers.h"
#include "platform/ini.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

void Charger_Listes_Phrases() {
    frmKordavin* f = frmKordavin::instance();
    const QString fichier = Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp");
    QString langue = f->cboLangue[1]->currentText().left(2).trimmed();
    if (langue.isEmpty()) langue = QStringLiteral("FR");
    // Sections "Specifique" & list & "-" & item, items numbered from 0 in each list.
    static const QRegularExpression nom(QStringLiteral("^Specifique(\\d+)-(\\d+)$"));
    std::vector<std::vector<std::pair<int, QString>>> listes(13);
    for (const QString& section : IniFile::sections(fichier)) {
        const QRegularExpressionMatch m = nom.match(section);
        if (!m.hasMatch()) continue;
        const int liste = m.captured(1).toInt();
        if (liste < 0 || liste > 12) continue;
        const QString code = IniFile::lire(fichier, section, QStringLiteral("Code"));
        const QString texte = IniFile::lire(fichier, section, langue);
        listes[liste].emplace_back(m.captured(2).toInt(), code + QLatin1Char(' ') + texte);
    }
    for (int n = 0; n < 13; ++n) {
        std::sort(listes[n].begin(), listes[n].end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        ListeCoches* l = f->lstS[n];
        for (size_t k = 0; k < listes[n].size(); ++k) {
            if (static_cast<int>(k) < l->ListCount()) l->setList(static_cast<int>(k), listes[n][k].second);
            else l->AddItem(listes[n][k].second);
        }
        f->llNbrSelLst[n]->setText(QStringLiteral("Aucun item coché"));
        l->setListIndex(-1);
    }
    f->txtModifPhrasesHP->clear();
}

void Remplir_TreeView_Classes() {
    // The 130 nodes of the hazard-class tree come with the hazard classes.
}
