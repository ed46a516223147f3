#pragma once
#include <QImage>
#include <QString>
#include <vector>

class QWidget;

namespace pm {

// The screen as the person sees it, drawn by Qt itself (so it needs neither a window manager nor
// a screen grab): each visible window at its place, in the order given (the last on top), with
// its title above it.
QImage GrabWindows(const std::vector<QWidget*>& windows);

// Writes `image` as PNG, creating the folder; false when it could not be written.
bool SavePng(const QImage& image, const QString& path);

}  // namespace pm
