/*
 * Puts questions to the player in modal boxes over the parent window, each blocking until
 * answered.
 */
#include "qt_dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace zorvane {

namespace {

// A view need not end in a null, so its length is passed along.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

bool QtDialogs::askYesNo(std::string_view prompt, std::string_view title) {
    QMessageBox box(QMessageBox::Question, qt(title), qt(prompt), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape counts as No, giving false.
    return box.exec() == QMessageBox::Yes;
}

std::string QtDialogs::askText(std::string_view prompt, std::string_view title) {
    QInputDialog box(parent_);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title.empty() ? QStringLiteral("Zorvane") : qt(title));
    box.setLabelText(qt(prompt));
    box.setTextValue(QString());
    // Cancelling and accepting an empty field both return an empty string.
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

} // namespace zorvane
