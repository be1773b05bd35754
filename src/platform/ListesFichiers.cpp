#include "platform/ListesFichiers.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

QString Chemin_Liste(const QString& dossier) {
    if (dossier.isEmpty()) return QString();
    return QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
}

ListeDossiers::ListeDossiers(QWidget* parent) : QTreeView(parent) {
    modele_ = new QFileSystemModel(this);
    modele_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    modele_->setRootPath(QStringLiteral("/"));
    setModel(modele_);
    for (int c = 1; c < modele_->columnCount(); ++c) hideColumn(c);
    header()->hide();
    // Deep folders scroll sideways instead of being cut.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        const QString choisi = Chemin_Liste(modele_->filePath(i));
        if (choisi == path_) return;
        path_ = choisi;
        emit Change();
    });
}

void ListeDossiers::setPath(const QString& dossier) {
    const QString chemin = Chemin_Liste(dossier);
    if (chemin.isEmpty()) return;
    const bool change = chemin != path_;
    path_ = chemin;
    const QModelIndex i = modele_->index(chemin);
    if (i.isValid()) {
        const QSignalBlocker bloque(selectionModel());
        setCurrentIndex(i);
        expand(i);
        scrollTo(i);
    }
    if (change) emit Change();
}

void ListeDossiers::Refresh() {
    // The model follows the file system itself; the current folder is put back in view.
    const QModelIndex i = modele_->index(path_);
    if (i.isValid()) scrollTo(i);
}

ListeFichiers::ListeFichiers(QWidget* parent) : QListWidget(parent) {}

void ListeFichiers::setPath(const QString& dossier) {
    path_ = Chemin_Liste(dossier);
    Refresh();
}

void ListeFichiers::Refresh() {
    clear();
    if (path_.isEmpty()) return;
    QDir::Filters filtre = QDir::Files | QDir::System;
    if (Hidden) filtre |= QDir::Hidden;
    const QString motif = Pattern == QLatin1String("*.*") ? QStringLiteral("*") : Pattern;
    QDir dossier(path_, motif, QDir::Name | QDir::IgnoreCase, filtre);
    addItems(dossier.entryList());
}
