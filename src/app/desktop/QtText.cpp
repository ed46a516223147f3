/*
 * Turns the model's UTF-8 captions and messages into the text that Qt displays.
 */
#include "app/desktop/QtText.h"

#include "platform/core/Texts.h"

namespace pm {

QString ShownCaption(std::string_view caption, std::string_view productName) {
    return ToQt(RenderMessage(caption, productName));
}

QString ShownMessage(std::string_view text, std::string_view productName) {
    QString shown = ShownCaption(text, productName);
    // Pairs go first: replacing the lone "\r" before them would make two line breaks of each
    // "\r\n".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    return shown;
}

}  // namespace pm
