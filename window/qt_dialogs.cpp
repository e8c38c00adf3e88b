#include "qt_dialogs.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace zorvane {

namespace {

// A view need not end in a null, so its length is passed along.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A box shows its text exactly as the game wrote it: a name that looks like
// markup is still only a name.
void showAsPlainText(QMessageBox& box) { box.setTextFormat(Qt::PlainText); }

} // namespace

bool QtDialogs::askYesNo(std::string_view prompt, std::string_view title) {
    QMessageBox box(QMessageBox::Question, qt(title), qt(prompt), QMessageBox::Yes | QMessageBox::No, parent_);
    showAsPlainText(box);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::string QtDialogs::askText(std::string_view prompt, std::string_view title) {
    QInputDialog box(parent_);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title.empty() ? QStringLiteral("Zorvane") : qt(title));
    box.setLabelText(qt(prompt));
    // The dialog gives no say over its prompt's format, only over its label.
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    box.setTextValue(QString());
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

void showStartupError(std::string_view why) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zorvane"), qt(why), QMessageBox::Ok);
    showAsPlainText(box);
    box.exec();
}

} // namespace zorvane
