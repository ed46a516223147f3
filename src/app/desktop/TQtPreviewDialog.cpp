/*
 * Shows the pages of a preview request one at a time, as pictures that the request's own render
 * function draws at the resolution asked for here. The buttons, the keys and the constructor turn
 * pages through ShowPage, which limits the page number and then has Draw fill the sheet label. A
 * change of zoom, or of the viewport's size under a fitted zoom, calls Draw alone and stays on the
 * page. Mouse presses go the other way, from sheet pixels to millimetres and on to the request's
 * click function.
 */
#include "app/desktop/TQtPreviewDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace pm {

namespace {

struct ZoomItem {
    const char* caption;
    double factor;  // 0: the page's width; -1: the whole page
};
// The list box shows these in the same order, so its index is the index here. The fixed factors
// stand first and ascending and the fitted ones last, because Ctrl and +/- step through the
// indexes.
constexpr ZoomItem kZooms[] = {{"50%", 0.5},  {"75%", 0.75},  {"100%", 1.0}, {"125%", 1.25}, {"150%", 1.5},
                               {"200%", 2.0}, {"Largura da página", 0}, {"Página inteira", -1}};
// The index of the page-width entry above, and so also the end of the fixed factors; it must move
// when a factor is added before it.
constexpr int kPageWidthZoom = 6;
// Left free on each side of a fitted page: a viewport 872 pixels wide gives the page 840.
constexpr int kMarginPx = 16;

QToolButton* Button(const QString& caption, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// Keeps a reference to the request, not a copy, so the request must outlive the dialog. The first
// page is shown last, when the widgets that ShowPage and Draw use exist.
TQtPreviewDialog::TQtPreviewDialog(const TPreviewRequest& request, const QString& caption, QWidget* parent)
    : QDialog(parent), request_(request) {
    setObjectName(QStringLiteral("pmPreview"));
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    first_ = Button(QStringLiteral("Primeira"), QStringLiteral("Primeira página (Home)"), this);
    previous_ = Button(QStringLiteral("Anterior"), QStringLiteral("Página anterior (PgUp)"), this);
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("pmPreviewPage"));
    next_ = Button(QStringLiteral("Próxima"), QStringLiteral("Próxima página (PgDn)"), this);
    last_ = Button(QStringLiteral("Última"), QStringLiteral("Última página (End)"), this);
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("pmPreviewZoom"));
    zoom_->setFocusPolicy(Qt::NoFocus);
    for (const ZoomItem& z : kZooms) zoom_->addItem(QString::fromUtf8(z.caption));
    // Chosen before the signal is connected below; otherwise Draw would run while area_ and sheet_
    // are not yet set.
    zoom_->setCurrentIndex(kPageWidthZoom);
    auto* zoomLabel = new QLabel(QStringLiteral("Zoom:"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, position_, next_, last_}) bar->addWidget(w);
    bar->addSpacing(24);
    bar->addWidget(zoomLabel);
    bar->addWidget(zoom_);
    bar->addStretch(1);
    column->addLayout(bar);
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("pmPreviewArea"));
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    sheet_ = new QLabel;
    sheet_->setObjectName(QStringLiteral("pmPreviewSheet"));
    // The scroll area takes ownership of the sheet, which was made without a parent for that
    // reason.
    area_->setWidget(sheet_);
    // The sheet is watched for clicks and the viewport for its size; eventFilter tells them apart
    // by the object.
    sheet_->installEventFilter(this);
    area_->viewport()->installEventFilter(this);
    column->addWidget(area_, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    QObject::connect(first_, &QToolButton::clicked, this, [this] { ShowPage(0); });
    QObject::connect(previous_, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    QObject::connect(next_, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    QObject::connect(last_, &QToolButton::clicked, this, [this] { ShowPage(static_cast<int>(request_.pages.size()) - 1); });
    QObject::connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int) { Draw(); });

    // Most of the screen, so that a page's width reads at once.
    QSize size(900, 700);
    // An available area of 1920 by 1040 gives a window of 1000 by 980; the 900 by 700 above stands
    // when there is no screen to ask.
    if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = QSize(std::min(area.width() - 40, 1000), area.height() - 60);
    }
    resize(size);
    ShowPage(0);
}

// The index is clamped because a combo box with nothing chosen reports -1, which then reads as the
// first entry, 50%.
double TQtPreviewDialog::Zoom() const { return kZooms[std::clamp(zoom_->currentIndex(), 0, int(std::size(kZooms)) - 1)].factor; }

// Draws nothing itself: the combo box signals a changed index and that signal redraws. Choosing
// the index already set does nothing.
void TQtPreviewDialog::SetZoomIndex(int index) { zoom_->setCurrentIndex(std::clamp(index, 0, int(std::size(kZooms)) - 1)); }

// The scale at which the shown page is drawn. For a page of 210 by 297 mm in a viewport of 872 by
// 626 pixels, the room is 840 by 594: page width gives 840 / 210 = 4, and the whole page takes the
// smaller of 4 and 594 / 297 = 2. A very small window counts as 100 pixels of room, so the scale
// stays positive. Page sizes are divisors here and must not be zero.
double TQtPreviewDialog::PixelsPerMm() const {
    if (request_.pages.empty()) return 1;
    const TPreviewRequest::Page& page = request_.pages[static_cast<size_t>(page_)];
    const double zoom = Zoom();
    const QSize room = area_->viewport()->size() - QSize(2 * kMarginPx, 2 * kMarginPx);
    const double width = std::max(room.width(), 100) / page.widthMm;
    if (zoom == 0) return width;
    if (zoom < 0) return std::min(width, std::max(room.height(), 100) / page.heightMm);
    // A fixed zoom ignores the viewport: at 96 dots per inch, 100% is about 3.78 pixels per
    // millimetre.
    return logicalDpiX() / 25.4 * zoom;
}

void TQtPreviewDialog::ShowPage(int page) {
    const int count = static_cast<int>(request_.pages.size());
    // Callers pass page_ - 1 or page_ + 1 unchecked and rely on this: with 5 pages, 7 becomes 4
    // and -1 becomes 0. With no pages the upper bound is held at 0, and the label reads 0 of 0.
    page_ = std::clamp(page, 0, std::max(count - 1, 0));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);
    position_->setText(QStringLiteral("Página %1 de %2").arg(count == 0 ? 0 : page_ + 1).arg(count));
    Draw();
    area_->verticalScrollBar()->setValue(0);
}

void TQtPreviewDialog::Draw() {
    if (request_.pages.empty() || !request_.render) return;
    const TPageImage image = request_.render(static_cast<size_t>(page_), PixelsPerMm());
    // Copied: the pixels go with the page image.
    const QImage page(image.pixels.data(), image.width, image.height, image.stride, QImage::Format_ARGB32_Premultiplied);
    sheet_->setPixmap(QPixmap::fromImage(page.copy()));
    // The scroll area does not size its widget by itself, so the sheet takes the picture's size.
    // The conversion of clicks relies on the sheet being exactly as large as the page drawn.
    sheet_->resize(image.width, image.height);
}

// False when the request takes no clicks or has no pages; otherwise the answer of the request's
// own function.
bool TQtPreviewDialog::ClickAt(double xMm, double yMm) {
    if (!request_.click || request_.pages.empty()) return false;
    return request_.click(static_cast<size_t>(page_), xMm, yMm);
}

void TQtPreviewDialog::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    switch (event->key()) {
        case Qt::Key_PageDown: ShowPage(page_ + 1); return;
        case Qt::Key_PageUp: ShowPage(page_ - 1); return;
        case Qt::Key_Home: ShowPage(0); return;
        case Qt::Key_End: ShowPage(static_cast<int>(request_.pages.size()) - 1); return;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            // Index 3 is 125%. A fixed zoom goes up one entry and stops at index 5, 200%, before
            // the fitted entries.
            if (ctrl) {
                // From a fitted zoom, up from 100%.
                SetZoomIndex(Zoom() <= 0 ? 3 : std::min(zoom_->currentIndex() + 1, kPageWidthZoom - 1));
                return;
            }
            break;
        case Qt::Key_Minus:
            if (ctrl) {
                // From a fitted zoom, down from 100%: index 1 is 75%. A fixed zoom goes down one
                // entry and stops at 50%.
                SetZoomIndex(Zoom() <= 0 ? 1 : std::max(zoom_->currentIndex() - 1, 0));
                return;
            }
            break;
        default: break;
    }
    // Keys not used above, plus and minus without Ctrl among them, keep their usual meaning in a
    // dialog; this is how Esc closes it.
    QDialog::keyPressEvent(event);
}

// A fitted zoom follows the room the page has, which is known only once the window is laid out.
bool TQtPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_->viewport() && event->type() == QEvent::Resize && Zoom() <= 0) Draw();
    // A click on a page goes to the report at the point of the page it fell on.
    if (watched == sheet_ && event->type() == QEvent::MouseButtonPress && request_.click && !request_.pages.empty()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && sheet_->width() > 0 && sheet_->height() > 0) {
            const TPreviewRequest::Page& page = request_.pages[static_cast<size_t>(page_)];
            const QPointF at = mouse->position();
            // By proportion, so it holds at every zoom: on a sheet 840 pixels wide showing 210 mm,
            // a click at 420 is at 105 mm. The press is used up whatever ClickAt answers.
            ClickAt(at.x() * page.widthMm / sheet_->width(), at.y() * page.heightMm / sheet_->height());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pm
