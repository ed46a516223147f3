/*
 * Composes an image of the visible windows by painting each widget with a drawn title bar and
 * frame, and saves images as PNG. The canvas covers the primary screen and grows to take in
 * windows that reach beyond it.
 */
#include "app/desktop/Screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace pm {

namespace {

constexpr int kTitleHeight = 24;

}  // namespace

QImage GrabWindows(const std::vector<QWidget*>& windows) {
    QRect area;
    for (const QWidget* window : windows) {
        // The title strip counts too: a window at y = 0 extends the area up to y = -24.
        if (window != nullptr && window->isVisible()) area |= window->geometry().adjusted(0, -kTitleHeight, 0, 0);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) area |= screen->geometry();
    if (area.isEmpty()) return {};
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(QColor(0x3b, 0x4a, 0x5a));
    QPainter painter(&image);
    // Lets the painting below use screen coordinates even when the area starts at a negative
    // position.
    painter.translate(-area.topLeft());
    for (QWidget* window : windows) {
        if (window == nullptr || !window->isVisible()) continue;
        const QRect frame = window->geometry();
        const QRect title(frame.left(), frame.top() - kTitleHeight, frame.width(), kTitleHeight);
        painter.fillRect(title, QColor(0xd6, 0xdb, 0xe1));
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(title.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(painter.font()).elidedText(window->windowTitle(), Qt::ElideRight, title.width() - 16));
        painter.drawPixmap(frame.topLeft(), window->grab());
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // An outline one pixel wide is drawn past the rectangle's right and bottom edges, hence
        // the reduction by one.
        painter.drawRect(title.united(frame).adjusted(0, 0, -1, -1));
    }
    return image;
}

bool SavePng(const QImage& image, const QString& path) {
    // GrabWindows gives a null image when there was no area to draw.
    if (image.isNull()) return false;
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath())) return false;
    return image.save(path, "PNG");
}

}  // namespace pm
