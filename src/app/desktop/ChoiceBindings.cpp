// Bindings of the controls a person picks with: check boxes, check lists, combo boxes, radio groups.
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "app/desktop/BindingMakers.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/QtText.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TRadioGroup.h"

namespace pm {

namespace {

// A click travels to the model through Person, and SyncState copies the model's state back. Qt
// emits `clicked` for a person's click but not for setChecked, so a sync is never taken for a
// click.
class TCheckBoxBinding : public TControlBinding {
public:
    TCheckBoxBinding(TQtFormView& view, TCheckBox& control, QWidget* parent)
        : TControlBinding(view, control), check_(new QCheckBox(parent)) {
        check_->setObjectName(ToQt(control.Name()));
        // Qt ticks the box before telling; the model decides and Sync shows what it decided.
        QObject::connect(check_, &QCheckBox::clicked, check_, [this] {
            // Control() can come back null; the click is then dropped.
            TControl* check = Control();
            if (check != nullptr) Person([check] { check->UserClick(); });
        });
    }
    QWidget* Widget() const override { return check_; }

protected:
    void SyncState(TControl& control) override {
        const auto& check = static_cast<TCheckBox&>(control);
        QString text = Caption(View(), check.Caption());
        // A box is ticked, not filled in: a caption written as a field's label loses its colon.
        if (text.endsWith(QLatin1Char(':'))) text.chop(1);
        // Compared after the colon is cut: otherwise a caption such as "Ativo:" would differ from
        // the shown "Ativo" at each sync and be set again.
        if (check_->text() != text) check_->setText(text);
        if (check_->isChecked() != check.Checked()) check_->setChecked(check.Checked());
    }

private:
    QCheckBox* check_;
};

// The texts in model order, so a position here is also the item's index in the model. They are
// taken as they stand, while the radio group and the check list pass theirs through Caption.
std::vector<QString> ItemTexts(const TStrings& items) {
    std::vector<QString> texts;
    texts.reserve(static_cast<size_t>(items.Count()));
    for (int i = 0; i < items.Count(); ++i) texts.push_back(ToQt(items[i]));
    return texts;
}

// Shows either a fixed list or a field that can also be typed in, as the model's style and
// read-only state ask at each sync. A choice is reported by index and typing by text, so the
// widget's list must keep the model's order.
class TComboBoxBinding : public TControlBinding {
    static constexpr int kLarguraMaxima = 60;

public:
    TComboBoxBinding(TQtFormView& view, TComboBox& control, QWidget* parent)
        : TControlBinding(view, control), combo_(new QComboBox(parent)) {
        combo_->setObjectName(ToQt(control.Name()));
        combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo_->setMinimumWidth(CharsWidth(*combo_, 14));
        // A list of long descriptions would widen the screen past a laptop's: the box stops at 60
        // characters and its open list shows each item whole.
        combo_->setMaximumWidth(CharsWidth(*combo_, kLarguraMaxima));
        combo_->setMaxVisibleItems(20);
        // `activated` comes only from a person's choice, even of the item already shown, so the
        // setCurrentIndex in SyncState does not come back through here.
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
            auto* combo = dynamic_cast<TComboBox*>(Control());
            // The index is checked against the model's present list, which may have changed since
            // the box was last filled.
            if (combo != nullptr && index >= 0 && index < combo->Items().Count()) {
                Person([combo, index] { combo->UserSelect(index); });
            }
        });
    }
    QWidget* Widget() const override { return combo_; }
    // Selecting the whole text lets the next key replace it. A fixed list has no line edit, and
    // nothing happens.
    void FocusEntered() override {
        if (combo_->lineEdit() != nullptr) combo_->lineEdit()->selectAll();
    }

protected:
    void SyncState(TControl& control) override {
        auto& combo = static_cast<TComboBox&>(control);
        const bool editable = combo.Style() == TComboBoxStyle::csDropDown && !combo.ReadOnly();
        // Done only on a change: turning editing on creates a new line edit, which needs its name
        // and connection, and turning it off deletes that edit along with the connection.
        // Repeating this at each sync would lose the cursor or pile up connections.
        if (combo_->isEditable() != editable) {
            combo_->setEditable(editable);
            if (editable) {
                // Without this, Enter would add the typed text to the widget's list, and its
                // indexes would no longer match the model's.
                combo_->setInsertPolicy(QComboBox::NoInsert);
                combo_->lineEdit()->setObjectName(ToQt(control.Name()) + QStringLiteral("_edit"));
                // `textEdited` is not emitted for text set by code, so setEditText below does not
                // reach the model as typing.
                QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_, [this](const QString& text) {
                    auto* edited = dynamic_cast<TComboBox*>(Control());
                    if (edited != nullptr) Person([edited, typed = FromQt(text)] { edited->UserType(typed); });
                });
            }
        }
        std::vector<QString> texts = ItemTexts(combo.Items());
        // Refilling disturbs the current index and the edited text, so it happens only when the
        // items differ, and both are brought back in line below.
        if (texts != items_) {
            combo_->clear();
            int larguraLista = 0;
            for (const QString& text : texts) {
                combo_->addItem(text);
                larguraLista = std::max(larguraLista, combo_->fontMetrics().horizontalAdvance(text));
            }
            // The open list is made as wide as its longest item plus room for four digits and a
            // frame: if the longest takes 500 pixels, the list gets 500 plus CharsWidth of 4, even
            // where the closed box is narrower.
            combo_->view()->setMinimumWidth(larguraLista + CharsWidth(*combo_, 4));
            items_ = std::move(texts);
        }
        // The index goes before the text, because in an editable box setCurrentIndex replaces the
        // text with the item's. The model's own text, set afterwards, then wins.
        if (combo_->currentIndex() != combo.ItemIndex()) combo_->setCurrentIndex(combo.ItemIndex());
        if (editable) {
            const QString text = ToQt(combo.Text());
            // Setting an equal text again would send the cursor to the end while a person types in
            // the middle.
            if (combo_->currentText() != text) combo_->setEditText(text);
        }
    }

private:
    QComboBox* combo_;
    std::vector<QString> items_;
};

// Each radio's id in the button group is its item index, which lets clicks and checks pass between
// widget and model without a lookup table.
class TRadioGroupBinding : public TControlBinding {
public:
    TRadioGroupBinding(TQtFormView& view, TRadioGroup& control, QWidget* parent)
        : TControlBinding(view, control), box_(new QGroupBox(parent)), buttons_(new QButtonGroup(box_)) {
        box_->setObjectName(ToQt(control.Name()));
        // Given the box as parent, the layout installs itself there; Rebuild fetches it again
        // through layout().
        new QGridLayout(box_);
        QObject::connect(buttons_, &QButtonGroup::idClicked, box_, [this](int index) {
            auto* group = dynamic_cast<TRadioGroup*>(Control());
            if (group != nullptr) Person([group, index] { group->UserSelect(index); });
        });
    }
    QWidget* Widget() const override { return box_; }
    // Focus goes to the checked radio, else to the first one, and to the box itself when the group
    // has no items.
    QWidget* FocusWidget() const override {
        QAbstractButton* checked = buttons_->checkedButton();
        if (checked != nullptr) return checked;
        return buttons_->buttons().isEmpty() ? static_cast<QWidget*>(box_) : buttons_->buttons().front();
    }

protected:
    void SyncState(TControl& control) override {
        auto& group = static_cast<TRadioGroup&>(control);
        const QString title = Caption(View(), group.Caption());
        if (box_->title() != title) box_->setTitle(title);
        std::vector<QString> texts;
        for (int i = 0; i < group.Items().Count(); ++i) texts.push_back(Caption(View(), group.Items()[i]));
        if (texts != items_ || columns_ != group.Columns()) Rebuild(texts, std::max(group.Columns(), 1));
        // Nothing chosen: the group must let go of its checked button first.
        buttons_->setExclusive(false);
        const QList<QAbstractButton*> radios = buttons_->buttons();
        // An ItemIndex that matches no id, such as -1, leaves every radio unchecked.
        for (QAbstractButton* radio : radios) radio->setChecked(buttons_->id(radio) == group.ItemIndex());
        buttons_->setExclusive(true);
    }

private:
    // Replaces all the radios, so SyncState calls it only when texts or columns changed. `columns`
    // must be at least 1, as it is a divisor.
    void Rebuild(const std::vector<QString>& texts, int columns) {
        // buttons() returns a list of its own, so taking radios out of the group does not upset
        // the loop. Deleting a radio also takes it out of the grid.
        for (QAbstractButton* radio : buttons_->buttons()) {
            buttons_->removeButton(radio);
            delete radio;
        }
        auto* grid = static_cast<QGridLayout*>(box_->layout());
        // Rounded up so that the last column may be short: 5 items in 2 columns give (5 + 2 - 1) /
        // 2 = 3 rows. Item 4 then lands in row 4 % 3 = 1 and column 4 / 3 = 1.
        const int rows = (static_cast<int>(texts.size()) + columns - 1) / columns;
        for (size_t i = 0; i < texts.size(); ++i) {
            auto* radio = new QRadioButton(texts[i], box_);
            const int index = static_cast<int>(i);
            buttons_->addButton(radio, index);
            // Filled column by column, as the suite's radio groups are.
            grid->addWidget(radio, rows > 0 ? index % rows : 0, rows > 0 ? index / rows : 0);
        }
        // The choices keep their width; what is left goes to the right.
        grid->setColumnStretch(columns, 1);
        items_ = texts;
        columns_ = columns;
    }

    QGroupBox* box_;
    QButtonGroup* buttons_;
    std::vector<QString> items_;
    // Starts at 0, which differs from a column count of 1 or more, so the first sync then lays out
    // the grid even for an empty list.
    int columns_ = 0;
};

// The check list: a box per item, filled column by column as the radio groups are.
class TCheckListBoxBinding : public TControlBinding {
public:
    TCheckListBoxBinding(TQtFormView& view, TCheckListBox& control, QWidget* parent)
        : TControlBinding(view, control), box_(new QWidget(parent)) {
        box_->setObjectName(ToQt(control.Name()));
        new QGridLayout(box_);
    }
    QWidget* Widget() const override { return box_; }
    // A negative ItemIndex counts as 0, giving the first box; an index past the boxes built, or an
    // empty list, gives the container.
    QWidget* FocusWidget() const override {
        auto* list = dynamic_cast<TCheckListBox*>(Control());
        const int current = list != nullptr ? std::max(list->ItemIndex(), 0) : 0;
        if (current < static_cast<int>(checks_.size())) return checks_[static_cast<size_t>(current)];
        return box_;
    }

protected:
    void SyncState(TControl& control) override {
        auto& list = static_cast<TCheckListBox&>(control);
        std::vector<QString> texts;
        for (int i = 0; i < list.Items().Count(); ++i) texts.push_back(Caption(View(), list.Items()[i]));
        if (texts != items_ || columns_ != list.Columns()) Rebuild(texts, std::max(list.Columns(), 1));
        // By now there is a box for each item of the model, so `i` is a valid item. The boxes are
        // independent, so no exclusivity has to be lifted as in the radio group.
        for (size_t i = 0; i < checks_.size(); ++i) {
            const bool checked = list.Checked(static_cast<int>(i));
            if (checks_[i]->isChecked() != checked) checks_[i]->setChecked(checked);
        }
    }

private:
    void Rebuild(const std::vector<QString>& texts, int columns) {
        // The boxes are deleted by hand because the layout does not own them; the vector is
        // emptied right after, as its pointers no longer hold.
        for (QCheckBox* check : checks_) delete check;
        checks_.clear();
        auto* grid = static_cast<QGridLayout*>(box_->layout());
        // With 7 items in 3 columns this gives (7 + 3 - 1) / 3 = 3 rows: item 5 goes to row 2,
        // column 1, and item 6 starts column 2.
        const int rows = (static_cast<int>(texts.size()) + columns - 1) / columns;
        for (size_t i = 0; i < texts.size(); ++i) {
            auto* check = new QCheckBox(texts[i], box_);
            const int index = static_cast<int>(i);
            // A list named "lista" has boxes "lista_0", "lista_1" and so on, so each can be found
            // by name.
            check->setObjectName(box_->objectName() + QStringLiteral("_%1").arg(index));
            // Qt ticks the box before telling; the model decides and Sync shows what it decided.
            QObject::connect(check, &QCheckBox::clicked, box_, [this, index] {
                auto* list = dynamic_cast<TCheckListBox*>(Control());
                if (list != nullptr) Person([list, index] { list->UserToggle(index); });
            });
            grid->addWidget(check, rows > 0 ? index % rows : 0, rows > 0 ? index / rows : 0);
            checks_.push_back(check);
        }
        // The stretch goes to the column just past the last one used, which takes the spare width
        // and keeps the boxes to the left.
        grid->setColumnStretch(columns, 1);
        items_ = texts;
        columns_ = columns;
    }

    QWidget* box_;
    // In item order; the boxes themselves are children of `box_`, which owns them.
    std::vector<QCheckBox*> checks_;
    std::vector<QString> items_;
    int columns_ = 0;
};

}  // namespace

// The cast is not checked at run time, here or in the makers below: the caller must pick the maker
// by the control's real type.
std::unique_ptr<TControlBinding> MakeCheckBoxBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TCheckBoxBinding>(view, static_cast<TCheckBox&>(control), parent);
}

std::unique_ptr<TControlBinding> MakeComboBoxBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TComboBoxBinding>(view, static_cast<TComboBox&>(control), parent);
}

std::unique_ptr<TControlBinding> MakeCheckListBoxBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TCheckListBoxBinding>(view, static_cast<TCheckListBox&>(control), parent);
}

std::unique_ptr<TControlBinding> MakeRadioGroupBinding(TQtFormView& view, TControl& control, QWidget* parent) {
    return std::make_unique<TRadioGroupBinding>(view, static_cast<TRadioGroup&>(control), parent);
}

}  // namespace pm
