#include "platform/vekmodule/TUnattendedRun.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/PosicaoErroJson.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TExecutavelSemTela.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TRegisteredClass.h"
#include "platform/vekcontrols/TUnattendedDialogs.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"
#include "platform/vekcontrols/TfrRelatorio_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

using nlohmann::ordered_json;

constexpr const char* kEmpresa = "cod_empresa";
constexpr const char* kReferencia = "referencia";
constexpr const char* kRespostas = "respostas";
constexpr const char* kDiretorio = "diretorio_rel";
// The run's own values, and where the first two go on the screen: the competence into the first
// of its fields the screen has.
constexpr const char* kDaExecucao[] = {kEmpresa, kReferencia, kRespostas, "cod_processo", "codthread_processo",
                                       "cod_plano", kDiretorio, "enviar_email"};
constexpr const char* kCampoEmpresa = "edCODEMP";
constexpr const char* kCamposReferencia[] = {"edReferencia", "edREFFN"};
// What a report writes when the task does not say which output.
constexpr const char* kSaidaRelatorio = "spExportaPDF";

bool DaExecucao(std::string_view name) {
    for (const char* own : kDaExecucao) {
        if (name == own) return true;
    }
    return false;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Every typed character is in the text, in order: what a mask adds (the slashes of a date) or a
// format puts around (thousands, decimals) does not count; the case the control gives does not either.
bool Contido(std::string_view typed, std::string_view text) {
    const std::u32string digitado = DecodeUtf8(ToUpper(typed));
    const std::u32string ficou = DecodeUtf8(ToUpper(text));
    size_t at = 0;
    for (char32_t c : digitado) {
        at = ficou.find(c, at);
        if (at == std::u32string::npos) return false;
        ++at;
    }
    return true;
}

// A value as a person types it: text as it is, an integer in digits.
std::string Digitado(const std::string& name, const ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number())
        throw Error("O valor de " + Quoted(name) + " tem casas decimais: escreva-o como texto, como é digitado (\"12,5\")");
    throw Error("O valor de " + Quoted(name) + " deve ser um texto ou um número inteiro, não " + value.dump());
}

bool Marcado(const std::string& name, const ordered_json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        const std::string flag = ToUpper(value.get<std::string>());
        if (flag == "TRUE") return true;
        if (flag == "FALSE") return false;
    }
    throw Error("O valor de " + Quoted(name) + " (caixa de marcação) deve ser true, false, \"TRUE\" ou \"FALSE\", não " +
                value.dump());
}

// The item a person picks: by its text, or by its position from 0.
int Item(const std::string& name, const ordered_json& value, const TStrings& items) {
    if (value.is_number_integer()) {
        const long long index = value.get<long long>();
        if (index < 0 || index >= items.Count())
            throw Error(Quoted(name) + " não tem o item " + std::to_string(index) + " (tem " + std::to_string(items.Count()) +
                        ", contados de 0)");
        return static_cast<int>(index);
    }
    if (value.is_string()) {
        const int index = items.IndexOf(value.get<std::string>());
        if (index < 0) throw Error(Quoted(name) + " não tem o item " + value.dump());
        return index;
    }
    throw Error("O valor de " + Quoted(name) + " deve ser o texto de um item ou sua posição, não " + value.dump());
}

}  // namespace

struct TUnattendedRun::TState {
    TState(TComponent& owner, const ordered_json& parameters)
        : owner(owner), host(HostOf(owner)), parameters(parameters), app(TApplication::For(owner)) {}

    TComponent& owner;
    THostContext& host;
    ordered_json parameters;
    TApplication& app;
    // What reaches the host's dialogs rather than a process's own list.
    TInconsistencias_VEK* messages = nullptr;
    std::unique_ptr<TUnattendedDialogs> dialogs;
    IDialogService* hostDialogs = nullptr;
    IDialogService* appDialogs = nullptr;
    int empresa = 0;
    int referencia = 0;
    TWeakRef<TForm> screen;
    // The messages of the filling, before the process's own.
    std::vector<TUnattendedOutcome::Occurrence> notes;
    // The question the values left unanswered, once one was asked.
    std::string unanswered;
    // The questions answered, as the occurrences write them: a process empties its list when it
    // starts, after the questions that let it start.
    std::vector<std::string> answered;

    int Answer(const TDialogRequest& request);
    TfrProcesso_Padrao_VEK* Process() const { return dynamic_cast<TfrProcesso_Padrao_VEK*>(screen.Get()); }
    TfrRelatorio_Padrao_VEK* Report() const { return dynamic_cast<TfrRelatorio_Padrao_VEK*>(screen.Get()); }
    TExecutavelSemTela* Executavel() const { return dynamic_cast<TExecutavelSemTela*>(screen.Get()); }
    // The button pressed as a person presses it, and what the screen said meanwhile.
    TUnattendedOutcome Click(TSpeedButton& button);
    // The screen's work done (`work` tells whether it concluded; nothing: as the process or report
    // says), and what the screen said meanwhile.
    TUnattendedOutcome Conduct(const std::function<std::optional<bool>()>& work);
    // The messages since the last call, taken out of both lists.
    std::vector<TUnattendedOutcome::Occurrence> TakeMessages();
    std::vector<TUnattendedOutcome::Occurrence> TakeMessages(TInconsistencias_VEK* own);
    void Type(TWinControl& control, const std::string& name, const ordered_json& value);
    // A question asked while the control took its value stops the filling, whatever the screen
    // made of the failure.
    void StopIfUnanswered(const std::string& name) const {
        if (!unanswered.empty())
            throw Error("Pergunta sem resposta nos parâmetros ao informar " + Quoted(name) + ": " + Quoted(unanswered));
    }
};

int TUnattendedRun::TState::Answer(const TDialogRequest& request) {
    const std::string question = RenderDialogText(request.text, host.ProductName());
    std::string buttons;
    for (const TDialogButton& button : request.buttons) buttons += (buttons.empty() ? "" : ", ") + button.caption;
    const auto answers = parameters.find(kRespostas);
    if (answers != parameters.end()) {
        const auto answer = answers->find(question);
        if (answer != answers->end()) {
            if (answer->is_string()) {
                for (const TDialogButton& button : request.buttons) {
                    if (ToUpper(button.caption) != ToUpper(answer->get<std::string>())) continue;
                    answered.push_back(question + " [" + button.caption + "]");
                    return button.modalResult;
                }
            }
            throw Error("A resposta " + answer->dump() + " não é um botão da pergunta " + Quoted(question) + " (botões: " +
                        buttons + ")");
        }
    }
    unanswered = question;
    throw Error("Pergunta sem resposta nos parâmetros: " + Quoted(question) + " (responda em \"" + kRespostas +
                "\" com um dos botões: " + buttons + ")");
}

std::vector<TUnattendedOutcome::Occurrence> TUnattendedRun::TState::TakeMessages() {
    return TakeMessages(Process() != nullptr  ? Process()->Inconsistencias
                        : Report() != nullptr ? Report()->Inconsistencias_Padrao_Rel
                                              : nullptr);
}

std::vector<TUnattendedOutcome::Occurrence> TUnattendedRun::TState::TakeMessages(TInconsistencias_VEK* own) {
    std::vector<TUnattendedOutcome::Occurrence> taken;
    for (TInconsistencias_VEK* list : {messages, own}) {
        if (list == nullptr) continue;
        for (int i = 0; i < list->Count(); ++i) taken.push_back({list->Items(i).tipo, list->Items(i).texto});
        list->Clear();
    }
    return taken;
}

void TUnattendedRun::TState::Type(TWinControl& control, const std::string& name, const ordered_json& value) {
    TForm& form = *screen.Get();
    try {
        if (auto* box = dynamic_cast<TCheckBox*>(&control)) {
            const bool checked = Marcado(name, value);
            box->UserFocus();
            if (box->Checked() != checked) box->UserClick();
        } else if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
            combo->UserSelect(Item(name, value, combo->Items()));
        } else if (auto* radio = dynamic_cast<TRadioGroup*>(&control)) {
            radio->UserSelect(Item(name, value, radio->Items()));
        } else if (dynamic_cast<TEdit*>(&control) != nullptr || dynamic_cast<TMemo*>(&control) != nullptr) {
            const std::string typed = Digitado(name, value);
            control.UserType(typed);
            StopIfUnanswered(name);
            // A character the control's filter or length dropped would change the value unseen.
            if (!Contido(typed, control.Text()))
                throw Error(Quoted(name) + " não aceitou o que foi digitado: " + Quoted(typed) + " ficou " + Quoted(control.Text()));
        } else {
            throw Error("O controle " + Quoted(name) + " (" + control.ClassName() + ") não recebe valores");
        }
        if (form.FocusedControl() == &control) control.UserKey(VK_TAB);
    } catch (const EUserActionRefused& refused) {
        throw Error("O valor de " + Quoted(name) + " não pôde ser informado: " + refused.what());
    }
    StopIfUnanswered(name);
    std::vector<TUnattendedOutcome::Occurrence> said = TakeMessages();
    // A check that refuses the value tells why and keeps the focus on the control.
    if (form.FocusedControl() == &control && form.FindNextControl(&control, true) != &control) {
        std::string why;
        for (const auto& message : said) why += (why.empty() ? ": " : " ") + message.texto;
        if (why.empty()) why = " (ficou " + Quoted(control.Text()) + ")";
        throw Error(Quoted(name) + " recusou o valor " + value.dump() + why);
    }
    notes.insert(notes.end(), said.begin(), said.end());
}

TUnattendedRun::TUnattendedRun(TComponent& owner, const ordered_json& parameters)
    : state_(std::make_unique<TState>(owner, parameters)) {
    TState& s = *state_;
    if (!parameters.is_object()) throw Error("Os parâmetros devem ser um objeto JSON ({\"nome\": valor, ...})");
    if (const auto answers = parameters.find(kRespostas); answers != parameters.end() && !answers->is_object())
        throw Error(std::string("\"") + kRespostas + "\" deve ser um objeto: {\"pergunta como aparece\": \"botão\"}");
    s.messages = Create<TInconsistencias_VEK>(&owner);
    s.dialogs = std::make_unique<TUnattendedDialogs>(*s.messages, s.host.ProductName(),
                                                     [&s](const TDialogRequest& request) { return s.Answer(request); });
    s.hostDialogs = s.host.Dialogs();
    s.appDialogs = s.app.OwnDialogService();
    s.empresa = s.host.Empresa();
    s.referencia = s.host.WP_REFERENCIA();
    s.host.SetDialogs(s.dialogs.get());
    s.app.SetDialogService(s.dialogs.get());
}

TUnattendedRun::~TUnattendedRun() {
    TState& s = *state_;
    if (TForm* form = s.screen.Get()) form->Free();
    s.app.SetDialogService(s.appDialogs);
    s.host.SetDialogs(s.hostDialogs);
    s.host.SetEmpresa(s.empresa);
    s.host.SetWP_REFERENCIA(s.referencia);
    s.owner.DestroyComponent(s.messages);
}

ordered_json TUnattendedRun::ReadParameters(const std::string& text, std::string_view origin) {
    ordered_json parameters;
    try {
        parameters = ordered_json::parse(text);
    } catch (const ordered_json::exception&) {
        throw Error(std::string(origin) + ": o conteúdo não é JSON válido (" + PosicaoErroJson(text) + ")");
    }
    if (!parameters.is_object())
        throw Error(std::string(origin) + ": os parâmetros devem ser um objeto JSON ({\"nome\": valor, ...})");
    return parameters;
}

TForm& TUnattendedRun::Open(std::string_view className) {
    TState& s = *state_;
    if (s.screen.Get() != nullptr) throw Error("A execução automática já abriu " + s.screen.Get()->ClassName());
    // The run's company and competence are the host's while it lasts: rights and defaults follow them.
    if (const auto empresa = s.parameters.find(kEmpresa); empresa != s.parameters.end()) {
        const std::string text = Digitado(kEmpresa, *empresa);
        const std::string digits = OnlyDigits(text);
        if (!digits.empty() && digits == Trim(text) && digits.size() <= 9) s.host.SetEmpresa(std::stoi(digits));
    }
    if (const auto referencia = s.parameters.find(kReferencia); referencia != s.parameters.end()) {
        const std::string text = Digitado(kReferencia, *referencia);
        std::optional<TReferencia_VEK> parsed;
        if (text.size() == 6 && OnlyDigits(text) == text) parsed = TReferencia_VEK::TryParse(text.substr(4) + text.substr(0, 4));
        if (!parsed || parsed->IsEmpty())
            throw Error(std::string("\"") + kReferencia + "\": " + Quoted(text) + " não é uma competência AAAAMM");
        s.host.SetWP_REFERENCIA(parsed->GetAnoMesDB());
    }

    const TClassRegistry& registry = s.host.Servico<TClassRegistry>("abrir " + std::string(className));
    const TRegisteredClass* entry = registry.GetClass(className);
    if (entry == nullptr) throw Error("A classe " + Quoted(className) + " não está registrada no módulo");
    if (entry->kind == TClassKind::Task || entry->kind == TClassKind::DataModule)
        throw Error("A classe " + entry->name + " não é uma tela nem um processo");
    if (!TControleUsuario::PodeAbrir(s.host, *entry)) {
        const TUsuario& user = s.host.Usuario();
        throw Error("O usuário " + std::to_string(user.codigo) + (user.nome.empty() ? "" : " (" + user.nome + ")") +
                    " não tem direito de abrir " + entry->name + " (" + entry->caption + ")" +
                    (s.host.Empresa() != 0 ? " na empresa " + std::to_string(s.host.Empresa()) : ""));
    }
    TForm* form = TPackages_Padrao_VEK::CarregaFormParamsObj(entry->name, &s.owner, {}, [&s](TForm& made) {
        if (auto* process = dynamic_cast<TfrProcesso_Padrao_VEK*>(&made))
            process->SetAutomatico(true, [&s](const TDialogRequest& request) { return s.Answer(request); });
        if (auto* report = dynamic_cast<TfrRelatorio_Padrao_VEK*>(&made)) {
            report->FProcessoRoboSemDlg = true;
            report->FDirProcessoRoboSemDlg = Trim(Digitado(kDiretorio, s.parameters.value(kDiretorio, ordered_json(""))));
        }
    });
    if (form == nullptr) {
        std::string why;
        for (const auto& message : s.TakeMessages()) why += " " + message.texto;
        throw Error("A tela " + entry->name + " não abriu." + why);
    }
    s.screen = TWeakRef<TForm>(form);
    return *form;
}

void TUnattendedRun::Fill() {
    TState& s = *state_;
    TForm* form = s.screen.Get();
    if (form == nullptr) throw Error("A execução automática não tem tela aberta para preencher");
    auto control = [&](const std::string& name) -> TWinControl* {
        TComponent* found = form->FindComponentDeep(name);
        if (found == nullptr) return nullptr;
        auto* typed = dynamic_cast<TWinControl*>(found);
        if (typed == nullptr) throw Error("O controle " + Quoted(name) + " (" + found->ClassName() + ") não recebe valores");
        return typed;
    };
    if (const auto empresa = s.parameters.find(kEmpresa); empresa != s.parameters.end()) {
        if (TWinControl* target = control(kCampoEmpresa)) s.Type(*target, kCampoEmpresa, *empresa);
    }
    if (const auto referencia = s.parameters.find(kReferencia); referencia != s.parameters.end()) {
        for (const char* field : kCamposReferencia) {
            TWinControl* target = control(field);
            // A screen whose competence is no field of its own (hidden) takes the run's as the host's.
            if (target == nullptr || !target->Visible()) continue;
            // A competence edit takes the digits of "MM/YYYY".
            const std::string text = Digitado(kReferencia, *referencia);
            s.Type(*target, field, ordered_json(text.substr(4) + text.substr(0, 4)));
            break;
        }
    }
    for (const auto& [name, value] : s.parameters.items()) {
        if (DaExecucao(name)) continue;
        TWinControl* target = control(name);
        if (target == nullptr) throw Error("A tela " + form->ClassName() + " não tem o controle " + Quoted(name));
        s.Type(*target, name, value);
    }
}

TUnattendedOutcome TUnattendedRun::TState::Click(TSpeedButton& button) {
    return Conduct([&button] {
        button.UserClick();
        return std::optional<bool>();
    });
}

TUnattendedOutcome TUnattendedRun::TState::Conduct(const std::function<std::optional<bool>()>& work) {
    TForm& form = *screen.Get();
    TUnattendedOutcome outcome;
    outcome.occurrences = std::move(notes);
    notes.clear();
    TakeMessages();
    answered.clear();
    // A process that closes itself at its end goes before the click returns: what it concluded
    // and said is taken as it goes.
    std::vector<TUnattendedOutcome::Occurrence> saidClosing;
    TfrProcesso_Padrao_VEK* process = Process();
    TNotifyEvent onDestroy;
    if (process != nullptr) {
        onDestroy = process->OnDestroy;
        process->OnDestroy = [this, process, onDestroy, &outcome, &saidClosing](TObject* sender) {
            if (onDestroy) onDestroy(sender);
            outcome.concluded = process->UltimaExecucaoConcluida();
            saidClosing = TakeMessages(process->Inconsistencias);
        };
    }
    const std::string className = form.ClassName();
    const std::string quem = process != nullptr   ? "O processo " + className + " não pôde ser executado: "
                             : Report() != nullptr ? "O relatório " + className + " não pôde ser executado: "
                                                   : "A tela " + className + " não pôde ser executada: ";
    std::optional<bool> concluded;
    try {
        concluded = work();
    } catch (const EUserActionRefused& refused) {
        if (Process() != nullptr) Process()->OnDestroy = onDestroy;
        throw Error(quem + refused.what());
    }
    if (concluded) outcome.concluded = *concluded;
    if (Process() != nullptr) {
        Process()->OnDestroy = onDestroy;
        outcome.concluded = Process()->UltimaExecucaoConcluida();
    }
    // A report went to its end when it wrote what was asked of it.
    if (TfrRelatorio_Padrao_VEK* report = Report()) {
        for (const auto& arquivo : report->ArquivosGerados()) outcome.arquivos.push_back(arquivo.string());
        outcome.concluded = !outcome.arquivos.empty();
    }
    std::vector<TUnattendedOutcome::Occurrence> said = std::move(saidClosing);
    for (auto& message : TakeMessages()) said.push_back(std::move(message));
    for (const std::string& answer : answered) {
        const bool kept = std::any_of(said.begin(), said.end(), [&](const auto& message) { return message.texto == answer; });
        if (!kept) outcome.occurrences.push_back({TTipoInconsistencia::Informativo, answer});
    }
    outcome.occurrences.insert(outcome.occurrences.end(), said.begin(), said.end());
    return outcome;
}

TUnattendedOutcome TUnattendedRun::Execute() {
    TState& s = *state_;
    if (TfrProcesso_Padrao_VEK* process = s.Process()) return s.Click(*process->spOK);
    if (s.Report() != nullptr) return Press(kSaidaRelatorio);
    if (TExecutavelSemTela* tela = s.Executavel())
        return s.Conduct([&s, tela] {
            const bool concluiu = tela->ExecutaSemTela();
            // a question the screen asked and the values left unanswered stops it, whatever it made of it
            if (!s.unanswered.empty()) throw Error("Pergunta sem resposta nos parâmetros: " + Quoted(s.unanswered));
            return std::optional<bool>(concluiu);
        });
    throw Error(s.screen.Get() == nullptr ? "A execução automática não tem tela aberta"
                                          : "A tela " + s.screen.Get()->ClassName() + " não é um processo: não há o que executar");
}

TUnattendedOutcome TUnattendedRun::Press(std::string_view button) {
    TState& s = *state_;
    TfrRelatorio_Padrao_VEK* report = s.Report();
    if (report == nullptr)
        throw Error(s.screen.Get() == nullptr ? "A execução automática não tem tela aberta"
                                              : "A tela " + s.screen.Get()->ClassName() + " não é um relatório");
    auto* target = dynamic_cast<TSpeedButton*>(report->FindComponentDeep(std::string(button)));
    if (target == nullptr) throw Error("O relatório " + report->ClassName() + " não tem o botão " + Quoted(button));
    return s.Click(*target);
}

TUnattendedOutcome TUnattendedRun::Run(std::string_view className) {
    Open(className);
    Fill();
    return Execute();
}

TForm* TUnattendedRun::Screen() const { return state_->screen.Get(); }

std::string TUnattendedRun::Parameter(std::string_view name) const {
    const auto value = state_->parameters.find(std::string(name));
    if (value == state_->parameters.end() || value->is_null()) return {};
    return value->is_string() ? value->get<std::string>() : value->dump();
}

}  // namespace pm
