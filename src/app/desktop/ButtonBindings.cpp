// Bindings of push buttons and of the toolbar's speed and tool buttons.
#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <string>

#include "app/desktop/BindingMakers.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/IQtViewHost.h"
#include "app/desktop/QtText.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolButton.h"

namespace pm {

namespace {

// The pictures of the suite's image library the screens name, drawn at the toolbar's size; a
// name not known here leaves the button with its text alone.
QIcon ImagemDaBiblioteca(const std::string& nome) {
    if (nome != "spEtiquetaLocked") return {};
    // A tag with a padlock on it: a record tied to another.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath etiqueta;
    etiqueta.moveTo(1, 4);
    etiqueta.lineTo(9, 4);
    etiqueta.lineTo(13, 8);
    etiqueta.lineTo(9, 12);
    etiqueta.lineTo(1, 12);
    etiqueta.closeSubpath();
    painter.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1));
    painter.setBrush(QColor(0xf2, 0xc1, 0x4e));
    painter.drawPath(etiqueta);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(4, 8), 1.2, 1.2);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(9.5, 6, 4, 5), 0, 180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    painter.drawRect(QRectF(9, 9, 5, 5));
    return QIcon(pixmap);
}

class TButtonBinding : public TControlBinding {
public:
    TButtonBinding(TQtFormView& view, TButton& control, QWidget* parent)
        : TControlBinding(view, control), button_(new QPushButton(parent)) {
        button_->setObjectName(ToQt(control.Name()));
        // Enter and Esc go to the model, which knows the default and the cancel button.
        button_->setAutoDefault(false);
        button_->setMinimumWidth(CharsWidth(*button_, 9));
        QObject::connect(button_, &QPushButton::clicked, button_, [this] {
            TControl* button = Control();
            if (button != nullptr) Person([button] { button->UserClick(); });
        });
    }
    QWidget* Widget() const override { return button_; }

protected:
    void SyncState(TControl& control) override {
        const QString text = Caption(View(), control.Caption());
        if (button_->text() != text) button_->setText(text);
    }

private:
    QPushButton* button_;
};

class TSpeedButtonBinding : public TControlBinding {
public:
    TSpeedButtonBinding(TQtFormView& view, TSpeedButton& control, QWidget* parent)
        : TControlBinding(view, control), button_(new QToolButton(parent)) {
        button_->setObjectName(ToQt(control.Name()));
        // As in the model, a speed button never takes the focus: the edit being typed keeps it.
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button_->setMinimumWidth(CharsWidth(*button_, 6));
        // Beside a field the row gives up the room of the field's panels, never the button's text.
        if (control.Beside() != nullptr) button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QObject::connect(button_, &QToolButton::clicked, button_, [this] {
            auto* button = static_cast<TSpeedButton*>(Control());
            if (button == nullptr) return;
            TWeakRef<TPopupMenu> menu(button->DropdownMenu());
            Person([button] { button->UserClick(); });
            // a drop-down button's menu opens under it once the click ran
            if (TPopupMenu* aberto = menu.Get(); aberto != nullptr && aberto->PopupComponent() != nullptr)
                View().Host().ShowMenu(*aberto, *button_, button_->mapToGlobal(QPoint(0, button_->height())));
        });
    }
    QWidget* Widget() const override { return button_; }

protected:
    void SyncState(TControl& control) override {
        auto& button = static_cast<TSpeedButton&>(control);
        // The system's own text: the caption, else the hint's short part; never the control's name.
        const QString text = Caption(View(), button.ShownCaption());
        if (button_->text() != text) button_->setText(text);
        auto* tool = dynamic_cast<TToolButton*>(&button);
        const bool separator = tool != nullptr && tool->Style() == TToolButtonStyle::tbsSeparator;
        if (separator) {
            button_->setText(QString());
            button_->setEnabled(false);
            button_->setAutoRaise(true);
            button_->setMinimumWidth(8);
            return;
        }
        if (button.ImageName() != image_) {
            image_ = button.ImageName();
            const QIcon icon = ImagemDaBiblioteca(image_);
            button_->setIcon(icon);
            button_->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        }
        const bool toggles = button.GroupIndex() != 0 || (tool != nullptr && tool->Style() == TToolButtonStyle::tbsCheck);
        button_->setCheckable(toggles);
        if (toggles && button_->isChecked() != button.Down()) button_->setChecked(button.Down());
    }

private:
    QToolButton* button_;
    std::string image_;
};

}  // namespace

std::unique_ptr<TControlBinding> MakeButtonBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TButtonBinding>(view, static_cast<TButton&>(control), parent);
}

std::unique_ptr<TControlBinding> MakeSpeedButtonBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TSpeedButtonBinding>(view, static_cast<TSpeedButton&>(control), parent);
}

}  // namespace pm
