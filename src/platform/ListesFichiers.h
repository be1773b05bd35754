#pragma once
// The folder list and file list controls of the Windows design, over Qt widgets. Linux has no
// drives, so there is no drive list: the folder list is a tree of the whole file system.
//
// ListeDossiers: a folder tree; Path() is the chosen folder (absolute, without a trailing
// "/" except for "/" itself); setPath() moves the choice and the view opens on it, Change() is
// emitted at every change of Path, by the user or by code.
// ListeFichiers: the files of one folder that match a pattern ("*.sgh", "*.*" all), sorted by
// name, read at setPath() and Refresh(); hidden files only when asked for.

#include <QListWidget>
#include <QString>
#include <QTreeView>

class QFileSystemModel;

class ListeDossiers : public QTreeView {
    Q_OBJECT
public:
    explicit ListeDossiers(QWidget* parent = nullptr);
    QString Path() const { return path_; }
    void setPath(const QString& dossier);
    // Reads the folder tree again (after a folder was created or removed).
    void Refresh();

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // Selects the chosen folder, unfolds its path and brings it into the middle of the view.
    void montrerChoix();
    // montrerChoix while the view follows the choice: from setPath until the user acts in it.
    void suivreChoix();
    QFileSystemModel* modele_ = nullptr;
    QString path_;
    bool suivre_ = true;
};

class ListeFichiers : public QListWidget {
    Q_OBJECT
public:
    explicit ListeFichiers(QWidget* parent = nullptr);
    QString Path() const { return path_; }
    void setPath(const QString& dossier);
    QString Pattern = QStringLiteral("*.*");
    bool Hidden = false;        // hidden files listed too
    void Refresh();
    int ListCount() const { return count(); }
    QString FileName(int i) const { return item(i) ? item(i)->text() : QString(); }
    bool Selected(int i) const { return item(i) && item(i)->isSelected(); }
    void setSelected(int i, bool oui) {
        if (item(i)) item(i)->setSelected(oui);
    }

private:
    QString path_;
};

// The folder path in the lists' form: absolute, cleaned, no trailing "/" but for "/".
QString Chemin_Liste(const QString& dossier);
