#pragma once
// Clipboard or drag data whose owner answers one request and is then gone (a program that
// quits after one paste): the first read of its text gives `premiere`, every later read
// `ensuite` (an empty `ensuite`: no text at all). A paste that reads its data twice shows
// `ensuite` or nothing where the user's text should stand.

#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

class ReponseUnique : public QMimeData {
public:
    ReponseUnique(QString premiere, QString ensuite) : premiere_(std::move(premiere)), ensuite_(std::move(ensuite)) {}
    // How many times its text was asked for.
    int lectures() const { return lectures_; }
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return format == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (!format.startsWith(QLatin1String("text/plain"))) return {};
        if (++lectures_ == 1) return premiere_;
        return ensuite_.isEmpty() ? QVariant() : QVariant(ensuite_);
    }

private:
    QString premiere_, ensuite_;
    mutable int lectures_ = 0;
};
