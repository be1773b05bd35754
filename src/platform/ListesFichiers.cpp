#include "platform/ListesFichiers.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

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
    // The model reads and sorts the folders in a thread of its own: the chosen folder's rows
    // arrive and move after setPath, and the view resizes when its window is laid out. Until
    // the user acts in the tree, the view is put on the chosen folder again after each of
    // these, so that it opens on that folder and not on the top of "/".
    connect(modele_, &QFileSystemModel::directoryLoaded, this, [this] { suivreChoix(); });
    connect(modele_, &QAbstractItemModel::layoutChanged, this, [this] { suivreChoix(); });
    connect(modele_, &QAbstractItemModel::rowsInserted, this, [this] { suivreChoix(); });
    // The column takes the width of its widest name only when the view lays itself out,
    // after the rows have arrived: the sideways range grows then, and the folder's name is
    // brought into view again within it.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { suivreChoix(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { suivreChoix(); });
    // A scroll bar the user moves is the user acting in the tree: the view stays where put.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] { suivre_ = false; });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { suivre_ = false; });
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
    suivre_ = true;
    montrerChoix();
    if (change) emit Change();
}

void ListeDossiers::suivreChoix() {
    if (suivre_) montrerChoix();
}

void ListeDossiers::resizeEvent(QResizeEvent* e) {
    QTreeView::resizeEvent(e);
    suivreChoix();
}

void ListeDossiers::mousePressEvent(QMouseEvent* e) {
    suivre_ = false;
    QTreeView::mousePressEvent(e);
}

void ListeDossiers::keyPressEvent(QKeyEvent* e) {
    suivre_ = false;
    QTreeView::keyPressEvent(e);
}

void ListeDossiers::wheelEvent(QWheelEvent* e) {
    suivre_ = false;
    QTreeView::wheelEvent(e);
}

void ListeDossiers::montrerChoix() {
    const QModelIndex i = modele_->index(path_);
    if (!i.isValid()) return;
    const QSignalBlocker bloque(selectionModel());
    setCurrentIndex(i);
    expand(i);
    scrollTo(i, QAbstractItemView::PositionAtCenter);
    // Sideways, as little as shows the folder's whole name: none when it fits, so the names of
    // the folders above it stay whole too; a deep folder's name comes into view, never cut at
    // its start.
    QScrollBar* cote = horizontalScrollBar();
    // The row's cell spans the column; the name ends where its icon and text do.
    const int debut = cote->value() + visualRect(i).x(), fin = debut + sizeHintForIndex(i).width();
    cote->setValue(std::clamp(fin - viewport()->width(), 0, std::max(0, debut - indentation())));
}

void ListeDossiers::Refresh() {
    // The model follows the file system itself; the current folder is put back in view.
    const QModelIndex i = modele_->index(path_);
    if (i.isValid()) scrollTo(i, QAbstractItemView::PositionAtCenter);
}

ListeFichiers::ListeFichiers(QWidget* parent) : QListWidget(parent) {
    // Whole names: a name wider than the list scrolls sideways rather than being cut.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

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
