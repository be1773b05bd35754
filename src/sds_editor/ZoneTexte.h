#pragma once
// A text box of the data sheet editor with the VB text box's vocabulary: Text() gives the
// lines joined by CR LF, as the stored values and the stock phrases expect them, and
// setText accepts CR LF, LF or CR (and the line and paragraph separators U+2028 and U+2029 as
// line breaks). A single-line box keeps its text on one line and shows what it stores: Enter
// does nothing and a line break set, pasted, dropped, typed or given by an input method
// becomes a blank; the lines of a paste, a drop or an input method's text are joined as a
// grid's cell joins them, with the same word (platform/SaisieStockable.h). Change() is raised on
// every change of the text, by the user or by code. A single-line box holding a very long text
// wraps it inside the box (it is still one line of text), and a run of more than a thousand
// characters without a blank is wrapped anywhere: laid out otherwise, a megabyte would take
// the toolkit minutes.

#include <QPlainTextEdit>
#include <QString>

class ZoneTexte : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ZoneTexte(bool multiLigne, QWidget* parent = nullptr);

    bool MultiLine() const { return multiLigne_; }
    QString Text() const;
    void setText(const QString& texte);
    // Caret position (characters from the start) and no selection.
    void setSelStart(int position);
    int SelStart() const;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void changeEvent(QEvent* e) override;

private:
    void ajusterHauteur();
    void adapterRetour(const QString& texte);
    LineWrapMode defaut_ = QPlainTextEdit::WidgetWidth;
    bool multiLigne_;
};
