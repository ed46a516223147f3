/*
 * Answers the model's requests for message boxes, file and folder choices, report previews and
 * inconsistency lists with modal Qt dialogs, each call returning only once its dialog has closed.
 * Each entry point first syncs the open screens through the host, then takes the active window as
 * the dialog's parent. The host is optional: without one nothing is synced and the dialog has no
 * parent. Texts and captions of boxes, lists and previews are adapted to the product name before
 * they show.
 */
#include "app/desktop/TQtDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/desktop/TQtPreviewDialog.h"
#include "app/desktop/TQtScreenHost.h"
#include "app/desktop/QtText.h"

namespace pm {

namespace {

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning: return QMessageBox::Warning;
        case TMsgDlgType::mtError: return QMessageBox::Critical;
        case TMsgDlgType::mtInformation: return QMessageBox::Information;
        case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Esc and the window's close button answer as the negative button would.
bool IsNegative(int modalResult) { return modalResult == mrCancel || modalResult == mrNo || modalResult == mrAbort; }

QIcon KindIcon(TMessageKind kind) {
    const QStyle* style = QApplication::style();
    switch (kind) {
        case TMessageKind::Erro: return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case TMessageKind::Atencao: return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case TMessageKind::Informativo: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    return {};
}

}  // namespace

// Returns the modal result of the button that ended the box. Each Qt button is paired with its
// result as it is added, and the clicked one is looked up in those pairs afterwards.
int TQtDialogService::Show(const TDialogRequest& request) {
    if (host_ != nullptr) host_->SyncAll();
    QWidget* parent = host_ != nullptr ? host_->ActiveWindow() : nullptr;
    QMessageBox box(IconOf(request.type), ToQt(request.Title()), ShownMessage(request.text, productName_), QMessageBox::NoButton,
                    parent);
    box.setWindowModality(Qt::ApplicationModal);
    // Message texts may hold characters such as < or &, which Qt could otherwise take for markup.
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    QAbstractButton* escape = nullptr;
    QPushButton* enter = nullptr;
    // Action roles keep the buttons in the program's order ("Somar", "Substituir" ...).
    for (const TDialogButton& button : request.buttons) {
        QPushButton* made = box.addButton(ShownCaption(button.caption, productName_), QMessageBox::ActionRole);
        buttons.emplace_back(made, button.modalResult);
        // The first negative button wins: with Yes, No and Cancel in that order, Esc answers mrNo.
        if (escape == nullptr && IsNegative(button.modalResult)) escape = made;
        if (enter == nullptr && button.modalResult == request.DefaultResult()) enter = made;
    }
    // A request without buttons still needs a way out, and the code below relies on the list
    // having at least one entry.
    if (buttons.empty()) {
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        buttons.emplace_back(ok, mrOk);
    }
    // With no negative button the last one answers Esc, so a box with a single OK returns that
    // button's result. It has to be set by hand: among several buttons that all have the action
    // role, Qt finds no escape button and would ignore Esc and the close button.
    if (escape == nullptr) escape = buttons.back().first;
    // The cast holds because the list is filled only with QPushButton pointers. When no button
    // carries the default result, Enter presses the first.
    box.setDefaultButton(enter != nullptr ? enter : static_cast<QPushButton*>(buttons.front().first));
    box.setEscapeButton(escape);
    box.exec();
    // A box closed by code rather than by a click counts as answered with its escape button.
    const QAbstractButton* clicked = box.clickedButton() != nullptr ? box.clickedButton() : escape;
    for (const auto& [button, result] : buttons) {
        if (button == clicked) return result;
    }
    return buttons.back().second;
}

namespace {

// "Caption|patterns|Caption|patterns" as Qt's filters: "Caption (patterns separated by blanks)".
QStringList QtFileFilters(std::string_view filter) {
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Steps by caption and pattern pairs; a last caption without patterns is dropped, and an empty
    // filter, a single part, gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns.trimmed() + QLatin1Char(')');
    }
    return filters;
}

// The dialog speaks the suite's language whatever translations the machine has.
void Portuguese(QFileDialog& dialog, const char* title, const char* name) {
    dialog.setWindowTitle(QString::fromUtf8(title));
    dialog.setLabelText(QFileDialog::LookIn, QString::fromUtf8("Examinar:"));
    dialog.setLabelText(QFileDialog::FileName, QString::fromUtf8(name));
    dialog.setLabelText(QFileDialog::FileType, QString::fromUtf8("Tipo:"));
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8("Escolher"));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf8("Cancelar"));
}

}  // namespace

std::optional<std::string> TQtDialogService::OpenFile(const TOpenFileRequest& request) {
    if (host_ != nullptr) host_->SyncAll();
    QFileDialog dialog(host_ != nullptr ? host_->ActiveWindow() : nullptr);
    dialog.setObjectName(QStringLiteral("pmOpenFile"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The suite's captions already show their patterns.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    Portuguese(dialog, "Abrir arquivo", "Arquivo:");
    const QStringList filters = QtFileFilters(request.filter);
    // Without filters the dialog keeps Qt's default, which shows all files.
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // Cancelling gives no value, which the caller can tell apart from a chosen path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FromQt(dialog.selectedFiles().front());
}

std::optional<std::string> TQtDialogService::ChooseFolder(const TChooseFolderRequest& request) {
    if (host_ != nullptr) host_->SyncAll();
    QFileDialog dialog(host_ != nullptr ? host_->ActiveWindow() : nullptr);
    dialog.setObjectName(QStringLiteral("pmChooseFolder"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    Portuguese(dialog, "Escolher pasta", "Pasta:");
    // Without an initial folder Qt picks the starting directory.
    if (!request.initial.empty()) dialog.setDirectory(QString::fromStdString(request.initial));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FromQt(dialog.selectedFiles().front());
}

void TQtDialogService::ShowPreview(const TPreviewRequest& request) {
    if (host_ != nullptr) host_->SyncAll();
    // What a click opens shows at once, above the pages.
    TPreviewRequest pedido = request;
    // The handler is replaced in a copy because the request is const. The wrapper keeps its own
    // copy of the original handler, syncs the screens after each click and passes the answer on
    // unchanged. A request without a handler stays without one.
    if (request.click)
        pedido.click = [this, click = request.click](size_t page, double x, double y) {
            const bool opened = click(page, x, y);
            if (host_ != nullptr) host_->SyncAll();
            return opened;
        };
    TQtPreviewDialog viewer(pedido, ShownCaption(request.caption, productName_), host_ != nullptr ? host_->ActiveWindow() : nullptr);
    viewer.exec();
}

void TQtDialogService::ShowList(const TMessageListRequest& request) {
    if (host_ != nullptr) host_->SyncAll();
    QDialog dialog(host_ != nullptr ? host_->ActiveWindow() : nullptr);
    dialog.setObjectName(QStringLiteral("pmMessageList"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(ShownCaption(request.caption, productName_));
    auto* column = new QVBoxLayout(&dialog);
    auto* list = new QTreeWidget(&dialog);
    list->setHeaderHidden(true);
    list->setWordWrap(true);
    list->header()->setStretchLastSection(true);
    // Items with a group go under its heading, the groups in the order they first come.
    std::vector<std::pair<std::string, QTreeWidgetItem*>> groups;
    // Finds or creates the heading of a group; null means the item has no group and goes at the
    // top level. Items of groups A, B, A give two headings, A with two rows and then B with one.
    auto parentOf = [&](const std::string& group) -> QTreeWidgetItem* {
        if (group.empty()) return nullptr;
        for (const auto& [name, heading] : groups)
            if (name == group) return heading;
        auto* heading = new QTreeWidgetItem(list);
        heading->setText(0, ToQt(group));
        QFont font = heading->font(0);
        font.setBold(true);
        heading->setFont(0, font);
        // Enabled but not selectable, so that the selection only rests on items.
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setExpanded(true);
        groups.emplace_back(group, heading);
        return heading;
    };
    bool canFix = false;
    for (size_t i = 0; i < request.items.size(); ++i) {
        const TMessageListItem& item = request.items[i];
        QTreeWidgetItem* heading = parentOf(item.group);
        auto* row = heading != nullptr ? new QTreeWidgetItem(heading) : new QTreeWidgetItem(list);
        row->setIcon(0, KindIcon(item.kind));
        row->setText(0, ShownMessage(item.text, productName_));
        // The row remembers its index in the request, since headings make its place in the tree
        // differ from it. Headings get no such data, which is how the activation handler below
        // recognises them.
        row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        if (item.canFix) {
            row->setToolTip(0, QStringLiteral("Clique duas vezes (ou tecle Enter) para abrir a tela que corrige este item."));
            canFix = true;
        }
    }
    // A flat list needs no expand arrows, nor the indent that comes with them.
    list->setRootIsDecorated(!groups.empty());
    list->expandAll();
    column->addWidget(list);
    if (canFix) column->addWidget(new QLabel(QStringLiteral("Clique duas vezes em um item (ou tecle Enter) para abrir a tela que o corrige."), &dialog));
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    // Capturing the request and the dialog by reference works because exec below blocks while the
    // list can be activated, and the connection ends with the dialog. Double click and Enter both
    // arrive through this signal, depending on the platform's style.
    QObject::connect(list, &QTreeWidget::itemActivated, &dialog, [this, &request, &dialog](QTreeWidgetItem* row) {
        if (!row->data(0, Qt::UserRole).isValid()) return;  // a group's heading
        const auto index = static_cast<size_t>(row->data(0, Qt::UserRole).toULongLong());
        // Items that cannot be fixed, and requests without a fix function, leave the list open.
        if (index >= request.items.size() || !request.items[index].canFix || !request.fix) return;
        // The list is application modal, so it has to close first; otherwise it would block input
        // to the screen that the fix opens.
        dialog.accept();
        if (host_ != nullptr) {
            host_->Run([&request, index] { request.fix(index); });
        } else {
            request.fix(index);
        }
    });
    // As wide as the longest item asks, within the screen, so that an item reads on one line.
    int widest = 0;
    for (QTreeWidgetItemIterator it(list); *it != nullptr; ++it)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance((*it)->text(0)));
    // The extra 100 pixels leave room for what surrounds the text, such as the icon and the
    // margins. A widest text of 700 gives 800, one of 300 gives the minimum of 640, and one of
    // 1500 stops at 1200 and wraps.
    dialog.resize(std::clamp(widest + 100, 640, 1200), 360);
    dialog.exec();
}

}  // namespace pm
