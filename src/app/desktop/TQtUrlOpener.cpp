/*
 * Parses the address strictly and passes it to the desktop only when QUrl finds it valid.
 */
#include "app/desktop/TQtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/desktop/QtText.h"

namespace pm {

bool TQtUrlOpener::Abre(const std::string& url) {
    const QUrl endereco(ToQt(url), QUrl::StrictMode);
    return endereco.isValid() && QDesktopServices::openUrl(endereco);
}

}  // namespace pm
