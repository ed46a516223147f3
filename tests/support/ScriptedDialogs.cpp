/*
 * Stands in for the user in tests of code that opens dialogs. A test queues what it expects, in
 * order; each dialog is compared with the front of the queue, which is removed on a match and
 * supplies the answer. A mismatch is reported as a test failure without stopping the code under
 * test, which gets a fallback result. Messages, lists and choices are also recorded in history_,
 * matched or not, while previews are just recorded and need no expectation.
 */
#include "support/ScriptedDialogs.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace pm {

namespace {

const char* TypeName(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning: return "aviso";
        case TMsgDlgType::mtError: return "erro";
        case TMsgDlgType::mtInformation: return "informação";
        case TMsgDlgType::mtConfirmation: return "confirmação";
    }
    return "?";
}

const char* KindName(TMessageKind kind) {
    switch (kind) {
        case TMessageKind::Erro: return "erro";
        case TMessageKind::Atencao: return "atenção";
        case TMessageKind::Informativo: return "informativo";
    }
    return "?";
}

}  // namespace

ScriptedDialogs::ScriptedDialogs(std::string productName) : productName_(std::move(productName)) {}

// Expectations still queued fail the test here, even if it did not call VerifyAllShown itself.
ScriptedDialogs::~ScriptedDialogs() { VerifyAllShown(); }

ScriptedDialogs& ScriptedDialogs::Expect(std::string text, int answer) {
    // The values go in by position: type, text, answer, list, items, fixItem, file, path, start
    // and, where given, folder. A field added in between shifts them in every Expect method.
    // Without a type, a message of any type matches.
    expected_.push_back(Expected{std::nullopt, std::move(text), answer, false, {}, std::nullopt, false, std::nullopt, false});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Expect(TMsgDlgType type, std::string text, int answer) {
    expected_.push_back(Expected{type, std::move(text), answer, false, {}, std::nullopt, false, std::nullopt, false});
    return *this;
}

// Matches when the raw text of the message begins with `start`; the rendered text is not tried.
ScriptedDialogs& ScriptedDialogs::ExpectStart(TMsgDlgType type, std::string start, int answer) {
    expected_.push_back(Expected{type, std::move(start), answer, false, {}, std::nullopt, false, std::nullopt, true});
    return *this;
}

// `fixItem` counts from 0 and names the item whose correction is opened once the list has matched.
ScriptedDialogs& ScriptedDialogs::ExpectList(std::vector<std::string> texts, std::optional<size_t> fixItem) {
    expected_.push_back(Expected{std::nullopt, {}, mrOk, true, std::move(texts), fixItem, false, std::nullopt, false});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectListStart(std::vector<std::string> starts) {
    expected_.push_back(Expected{std::nullopt, {}, mrOk, true, std::move(starts), std::nullopt, false, std::nullopt, true});
    return *this;
}

// The filter travels in the text field. A `path` without a value is handed to the caller as it is,
// as if nothing had been chosen.
ScriptedDialogs& ScriptedDialogs::ExpectOpenFile(std::string filter, std::optional<std::string> path) {
    expected_.push_back(Expected{std::nullopt, std::move(filter), mrOk, false, {}, std::nullopt, true, std::move(path), false});
    return *this;
}

// The initial folder travels in the text field and the chosen one in the path field.
ScriptedDialogs& ScriptedDialogs::ExpectChooseFolder(std::string initial, std::optional<std::string> folder) {
    expected_.push_back(Expected{std::nullopt, std::move(initial), mrOk, false, {}, std::nullopt, false, std::move(folder), false, true});
    return *this;
}

// Folder and file are tested first because they also have `list` false and would pass for
// messages. Two items read as ["a"; "b"] after the list's title.
std::string ScriptedDialogs::Describe(const Expected& e) {
    if (e.folder) return "escolha de pasta \"" + e.text + "\"";
    if (e.file) return "escolha de arquivo \"" + e.text + "\"";
    if (!e.list)
        return std::string(e.type ? TypeName(*e.type) : "mensagem") + " \"" + e.text + (e.start ? "...\"" : "\"");
    std::string text = "lista de inconsistências [";
    for (size_t i = 0; i < e.items.size(); ++i) text += (i > 0 ? "; \"" : "\"") + e.items[i] + "\"";
    return text + "]";
}

int ScriptedDialogs::Show(const TDialogRequest& request) {
    const std::string rendered = RenderDialogText(request.text, productName_);
    std::vector<std::string> captions;
    for (const auto& button : request.buttons) captions.push_back(button.caption);
    // The last button's result serves when the script has no valid answer; with no buttons it is
    // mrNone.
    const int fallback = request.buttons.empty() ? mrNone : request.buttons.back().modalResult;

    // The test for an empty queue comes first, as front() needs an element. The text may be
    // written as the code passed it or as rendered with the product name.
    const bool matches = !expected_.empty() && !expected_.front().list && !expected_.front().file && !expected_.front().folder &&
                         (expected_.front().text == request.text || expected_.front().text == rendered ||
                          (expected_.front().start && request.text.rfind(expected_.front().text, 0) == 0)) &&
                         (!expected_.front().type || *expected_.front().type == request.type);
    // The expectation stays in the queue, so it can still match a later message or be reported at
    // the end.
    if (!matches) {
        ADD_FAILURE() << "Mensagem inesperada (" << TypeName(request.type) << "): \"" << request.text << "\""
                      << (expected_.empty() ? std::string(" (nenhuma era esperada)")
                                            : " (esperada: " + Describe(expected_.front()) + ")");
        history_.push_back(Shown{request.type, request.text, rendered, captions, fallback});
        return fallback;
    }
    // Copied, because pop_front destroys the element.
    const Expected expected = expected_.front();
    expected_.pop_front();
    // kEnter stands for the dialog's own default result. An answer that the dialog does not offer
    // fails the test and gives way to the fallback, with the expectation already used up.
    int answer = expected.answer == kEnter ? request.DefaultResult() : expected.answer;
    if (!request.HasResult(answer)) {
        ADD_FAILURE() << "A resposta " << answer << " não é um botão da mensagem \"" << request.text << "\"";
        answer = fallback;
    }
    history_.push_back(Shown{request.type, request.text, rendered, captions, answer});
    return answer;
}

void ScriptedDialogs::ShowList(const TMessageListRequest& request) {
    std::vector<std::string> texts;
    std::string shown;
    for (const auto& item : request.items) {
        texts.push_back(item.text);
        shown += std::string(shown.empty() ? "" : "; ") + KindName(item.kind) + ": \"" + item.text + "\"";
    }
    // Recorded before any check, so a test can look at a list that was unexpected or different. It
    // is filed as a warning with all its items in one text.
    history_.push_back(Shown{TMsgDlgType::mtWarning, shown, shown, {}, mrOk});
    lists_.push_back(request.items);
    if (expected_.empty() || !expected_.front().list) {
        ADD_FAILURE() << "Lista de inconsistências inesperada: " << shown
                      << (expected_.empty() ? std::string() : " (esperada: " + Describe(expected_.front()) + ")");
        return;
    }
    const Expected expected = expected_.front();
    expected_.pop_front();
    std::vector<std::string> rendered;
    for (const auto& text : texts) rendered.push_back(RenderDialogText(text, productName_));
    // The counts must be equal and each item must begin with the expected text at its position:
    // "CPF" accepts "CPF inválido".
    auto comecam = [&](const std::vector<std::string>& itens) {
        if (itens.size() != expected.items.size()) return false;
        for (size_t i = 0; i < itens.size(); ++i)
            if (itens[i].rfind(expected.items[i], 0) != 0) return false;
        return true;
    };
    // The whole list must match in raw form or the whole list in rendered form; a mixture of the
    // two fails.
    if (expected.start ? !comecam(texts) && !comecam(rendered) : expected.items != texts && expected.items != rendered) {
        ADD_FAILURE() << "Lista de inconsistências diferente: " << shown << " (esperada: " << Describe(expected) << ")";
        return;
    }
    if (expected.fixItem) {
        // The range is checked before the item is read, and the callback must exist before it is
        // called.
        if (*expected.fixItem >= request.items.size() || !request.items[*expected.fixItem].canFix || !request.fix) {
            ADD_FAILURE() << "O item " << *expected.fixItem << " da lista não abre tela de correção";
            return;
        }
        // Called last, with the expectation already removed, so dialogs that the correction opens
        // through this object meet the next one in the queue.
        request.fix(*expected.fixItem);
    }
}

std::optional<std::string> ScriptedDialogs::OpenFile(const TOpenFileRequest& request) {
    history_.push_back(Shown{TMsgDlgType::mtInformation, request.filter, request.filter, {}, mrOk});
    // The filter must match exactly. On a mismatch the expectation stays queued and the caller
    // gets no path.
    if (expected_.empty() || !expected_.front().file || expected_.front().text != request.filter) {
        ADD_FAILURE() << "Escolha de arquivo inesperada (filtro \"" << request.filter << "\")"
                      << (expected_.empty() ? std::string() : " (esperada: " + Describe(expected_.front()) + ")");
        return std::nullopt;
    }
    const Expected expected = expected_.front();
    expected_.pop_front();
    return expected.path;
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(const TChooseFolderRequest& request) {
    history_.push_back(Shown{TMsgDlgType::mtInformation, request.initial, request.initial, {}, mrOk});
    // Same rule as for files, with the initial folder as the text to match.
    if (expected_.empty() || !expected_.front().folder || expected_.front().text != request.initial) {
        ADD_FAILURE() << "Escolha de pasta inesperada (\"" << request.initial << "\")"
                      << (expected_.empty() ? std::string() : " (esperada: " + Describe(expected_.front()) + ")");
        return std::nullopt;
    }
    const Expected expected = expected_.front();
    expected_.pop_front();
    return expected.path;
}

void ScriptedDialogs::ShowPreview(const TPreviewRequest& request) {
    Preview preview{request.caption, request.pages, {}, 0};
    // Only the first page is rendered. With no pages, the image stays empty and the count 0.
    if (!request.pages.empty()) {
        preview.first = request.render(0, 2.0);
        const TPageImage& image = preview.first;
        for (int y = 0; y < image.height; ++y) {
            // Rows are `stride` bytes apart, which may be more than the pixels of one row take up.
            const auto* line = reinterpret_cast<const uint32_t*>(image.pixels.data() + static_cast<size_t>(y) * image.stride);
            // Counts pixels that are not white; the mask drops the top byte. 0xFFFFFFFF is not
            // counted, 0xFF000000 is.
            for (int x = 0; x < image.width; ++x) preview.inked += (line[x] & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
        }
    }
    previews_.push_back(std::move(preview));
}

void ScriptedDialogs::VerifyAllShown() {
    for (const auto& e : expected_) ADD_FAILURE() << "Mensagem esperada não apareceu: " << Describe(e);
    // Emptied so that the destructor does not report the same expectations again after a call by
    // the test.
    expected_.clear();
}

}  // namespace pm
