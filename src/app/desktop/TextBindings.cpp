// Bindings of the controls that show or take text: labels, edits, memos, value panels.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "app/desktop/BindingMakers.h"
#include "app/desktop/PersonTyping.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/QtText.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TMemo.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// A label that tells its binding of a click (labels that act as links).
class TClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && onClick) onClick();
    }
};

void SetFontStyle(QWidget& widget, const TControl& control) {
    if (widget.font().bold() == control.FontBold() && widget.font().underline() == control.FontUnderline()) return;
    QFont font = widget.font();
    font.setBold(control.FontBold());
    font.setUnderline(control.FontUnderline());
    widget.setFont(font);
}

// Longer than this a label is a note, not a caption.
constexpr int kLegendaLonga = 90;

class TLabelBinding : public TControlBinding {
public:
    TLabelBinding(TQtFormView& view, TControl& control, QWidget* parent)
        : TControlBinding(view, control), label_(new TClickableLabel(parent)) {
        label_->setObjectName(ToQt(control.Name()));
        label_->setFocusPolicy(Qt::NoFocus);
        label_->setTextFormat(Qt::PlainText);
        label_->onClick = [this] {
            TControl* label = Control();
            if (label != nullptr && label->OnClick) Person([label] { label->UserClick(); });
        };
    }
    QWidget* Widget() const override { return label_; }

protected:
    void SyncState(TControl& control) override {
        // A caption's line breaks are kept, and a note longer than a caption wraps at the room it is given.
        const QString text = ShownMessage(control.Caption(), View().ProductName());
        if (label_->text() != text) label_->setText(text);
        label_->setWordWrap(text.size() > kLegendaLonga);
        SetFontStyle(*label_, control);
        // A label in a colour of its own ("Matriz/filial" in red); the style's otherwise.
        if (control.FontColor() != color_) {
            color_ = control.FontColor();
            QPalette palette = label_->parentWidget() != nullptr ? label_->parentWidget()->palette() : label_->palette();
            if (color_ != clDefault)
                palette.setColor(QPalette::WindowText, ColorOf(color_));
            label_->setPalette(palette);
        }
        label_->setAlignment(AlignmentOf(control.Alignment()));
        const bool link = control.Cursor() == TCursor::crHandPoint;
        if (link != (label_->cursor().shape() == Qt::PointingHandCursor)) {
            if (link) {
                label_->setCursor(Qt::PointingHandCursor);
            } else {
                label_->unsetCursor();
            }
        }
    }

private:
    TClickableLabel* label_;
    int32_t color_ = clDefault;
};

// How wide an edit is: as many characters as its kind holds. Free text without a limit fills
// the rest of its row.
struct EditWidth {
    int chars;
    bool fills;
};

EditWidth WidthOf(const TEdit& edit) {
    if (const auto* date = dynamic_cast<const TEdit_Date_Padrao_VEK*>(&edit)) {
        switch (date->Tipo()) {
            case TTipoData::tdData: return {11, false};
            case TTipoData::tdCompetencia: return {8, false};
            case TTipoData::tdAno: return {5, false};
        }
    }
    if (const auto* number = dynamic_cast<const TEdit_Numerico_Padrao_VEK*>(&edit)) {
        const int digits = std::max(number->Digitos(), 1);
        const int chars = digits + (digits - 1) / 3 + (number->Decimais() > 0 ? number->Decimais() + 1 : 0) + 1;
        return {std::min(chars, 24), false};
    }
    if (dynamic_cast<const TEdit_Codigo_Padrao*>(&edit) != nullptr) {
        return {edit.MaxLength() > 0 ? std::clamp(edit.MaxLength() + 1, 4, 16) : 7, false};
    }
    if (edit.MaxLength() > 0 && edit.MaxLength() <= 30) return {std::max(edit.MaxLength() + 1, 4), false};
    return {30, true};
}

class TEditBinding : public TControlBinding {
public:
    TEditBinding(TQtFormView& view, TEdit& control, QWidget* parent)
        : TControlBinding(view, control) {
        // A code edit with a description panel shows the code's description to its right.
        if (dynamic_cast<TEdit_Codigo_Search_VEK*>(&control) != nullptr) {
            frame_ = new QWidget(parent);
            frame_->setObjectName(ToQt(control.Name()) + QStringLiteral("_frame"));
            auto* row = new QHBoxLayout(frame_);
            row->setContentsMargins(0, 0, 0, 0);
            edit_ = new QLineEdit(frame_);
            descricao_ = new QLabel(frame_);
            descricao_->setObjectName(ToQt(control.Name()) + QStringLiteral("_descricao"));
            descricao_->setTextFormat(Qt::PlainText);
            descricao_->setFocusPolicy(Qt::NoFocus);
            descricao_->setMinimumWidth(CharsWidth(*descricao_, 24));
            descricao_->setFrameShape(QFrame::StyledPanel);
            row->addWidget(edit_);
            row->addWidget(descricao_, 1);
            frame_->setProperty("pmFillsRow", true);
        } else {
            edit_ = new QLineEdit(parent);
        }
        edit_->setObjectName(ToQt(control.Name()));
        const EditWidth width = WidthOf(control);
        if (width.fills) {
            edit_->setMinimumWidth(CharsWidth(*edit_, width.chars));
            edit_->setProperty("pmFillsRow", true);
        } else {
            edit_->setFixedWidth(CharsWidth(*edit_, width.chars));
        }
        numeric_ = dynamic_cast<TEdit_Numerico_Padrao_VEK*>(&control) != nullptr;
        // Keys typed at the end of the text reach the model key by key (the host filters them);
        // what Qt edits itself (a paste, a deletion inside the text) reaches it as the whole
        // text typed again.
        QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString& text) {
            auto* edit = dynamic_cast<TEdit*>(Control());
            if (edit != nullptr) Person([edit, typed = FromQt(text)] { edit->UserType(typed); });
        });
    }
    QWidget* Widget() const override { return frame_ != nullptr ? frame_ : edit_; }
    QWidget* FocusWidget() const override { return edit_; }
    void FocusEntered() override { edit_->selectAll(); }

protected:
    void SyncState(TControl& control) override {
        const auto& edit = static_cast<TEdit&>(control);
        const QString text = ToQt(edit.Text());
        if (edit_->text() != text) edit_->setText(text);
        if (descricao_ != nullptr) {
            const QString descricao = ToQt(static_cast<const TEdit_Codigo_Search_VEK&>(edit).Descricao());
            if (descricao_->text() != descricao) descricao_->setText(descricao);
        }
        edit_->setReadOnly(edit.ReadOnly());
        const QLineEdit::EchoMode echo = edit.PasswordChar() != 0 ? QLineEdit::Password : QLineEdit::Normal;
        if (edit_->echoMode() != echo) edit_->setEchoMode(echo);
        const Qt::Alignment alignment =
            numeric_ && edit.Alignment() == TAlignment::taLeftJustify ? Qt::AlignRight | Qt::AlignVCenter : AlignmentOf(edit.Alignment());
        if (edit_->alignment() != alignment) edit_->setAlignment(alignment);
        // The inconsistency mark of the suite: the value was refused.
        const QString style = edit.Inconsistente() ? QStringLiteral("QLineEdit { border: 1px solid #c0392b; }") : QString();
        if (edit_->styleSheet() != style) edit_->setStyleSheet(style);
    }

private:
    QWidget* frame_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QLabel* descricao_ = nullptr;
    bool numeric_ = false;
};

// A memo that asks for the height its screen gives it (a screen with several memos fits the
// desktop so), else for Qt's own.
class TMemoWidget : public QPlainTextEdit {
public:
    TMemoWidget(const TMemo& control, QWidget* parent) : QPlainTextEdit(parent), height_(control.Height()) {}
    QSize sizeHint() const override {
        const QSize hint = QPlainTextEdit::sizeHint();
        return height_ > 0 ? QSize(hint.width(), std::max(height_, minimumHeight())) : hint;
    }

private:
    int height_;
};

class TMemoBinding : public TControlBinding {
public:
    TMemoBinding(TQtFormView& view, TMemo& control, QWidget* parent)
        : TControlBinding(view, control), memo_(new TMemoWidget(control, parent)) {
        memo_->setObjectName(ToQt(control.Name()));
        memo_->setTabChangesFocus(true);
        memo_->setMinimumSize(CharsWidth(*memo_, 40), memo_->fontMetrics().lineSpacing() * 4 + 12);
        QObject::connect(memo_, &QPlainTextEdit::textChanged, memo_, [this] {
            auto* memo = dynamic_cast<TMemo*>(Control());
            if (memo == nullptr || FromQt(memo_->toPlainText()) == memo->Text()) return;
            Person([memo, typed = memo_->toPlainText().toStdU32String()] { TypeAsPerson(*memo, typed, true); });
        });
    }
    QWidget* Widget() const override { return memo_; }
    void FocusEntered() override { memo_->selectAll(); }

protected:
    void SyncState(TControl& control) override {
        const QString text = ToQt(control.Text());
        if (memo_->toPlainText() != text) {
            memo_->setPlainText(text);
            memo_->moveCursor(QTextCursor::End);
        }
        memo_->setReadOnly(control.ReadOnly());
    }

private:
    QPlainTextEdit* memo_;
};

// A panel without controls: the suite shows a value in it (the name of the code typed).
class TValuePanelBinding : public TControlBinding {
public:
    TValuePanelBinding(TQtFormView& view, TControl& control, QWidget* parent)
        : TControlBinding(view, control), label_(new QLabel(parent)) {
        label_->setObjectName(ToQt(control.Name()));
        label_->setTextFormat(Qt::PlainText);
        label_->setFrameShape(QFrame::StyledPanel);
        label_->setFrameShadow(QFrame::Sunken);
        label_->setMargin(2);
        // An amount (right-aligned) needs the room of "9.999.999.999,99"; a name that of a short name.
        label_->setMinimumWidth(CharsWidth(*label_, control.Alignment() == TAlignment::taRightJustify ? 16 : 24));
        label_->setMinimumHeight(label_->fontMetrics().height() + 10);
        label_->setProperty("pmFillsRow", true);
    }
    QWidget* Widget() const override { return label_; }

protected:
    void SyncState(TControl& control) override {
        const QString text = Caption(View(), control.Caption());
        if (label_->text() != text) label_->setText(text);
        label_->setAlignment(AlignmentOf(control.Alignment()));
        SetFontStyle(*label_, control);
    }

private:
    QLabel* label_;
};

}  // namespace

std::unique_ptr<TControlBinding> MakeLabelBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TLabelBinding>(view, control, parent);
}

std::unique_ptr<TControlBinding> MakeEditBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TEditBinding>(view, static_cast<TEdit&>(control), parent);
}

std::unique_ptr<TControlBinding> MakeMemoBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TMemoBinding>(view, static_cast<TMemo&>(control), parent);
}

namespace {

// A picture of the model: decoded once per picture it is given; one Qt cannot read shows nothing.
class TImageBinding : public TControlBinding {
public:
    TImageBinding(TQtFormView& view, TControl& control, QWidget* parent)
        : TControlBinding(view, control), label_(new QLabel(parent)) {
        label_->setObjectName(ToQt(control.Name()));
        label_->setFocusPolicy(Qt::NoFocus);
        label_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QWidget* Widget() const override { return label_; }

protected:
    void SyncState(TControl& control) override {
        const std::string& picture = static_cast<TImage&>(control).Picture();
        if (picture == shown_) return;
        shown_ = picture;
        QPixmap pixmap;
        if (!picture.empty()) pixmap.loadFromData(reinterpret_cast<const uchar*>(picture.data()), static_cast<uint>(picture.size()));
        label_->setPixmap(pixmap);
    }

private:
    QLabel* label_;
    std::string shown_;
};

}  // namespace

std::unique_ptr<TControlBinding> MakeImageBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TImageBinding>(view, control, parent);
}

std::unique_ptr<TControlBinding> MakeValuePanelBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TValuePanelBinding>(view, control, parent);
}

// A control of a kind the renderer does not know: its caption, so that nothing is hidden.
std::unique_ptr<TControlBinding> MakeFallbackBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TValuePanelBinding>(view, control, parent);
}

}  // namespace pm
