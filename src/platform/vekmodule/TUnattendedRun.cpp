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
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Diretorio_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/DigitacaoSemTela.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TExecutavelSemTela.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TRegisteredClass.h"
#include "platform/vekcontrols/TUnattendedDialogs.h"
#include "platform/vekcontrols/TValoresDialogoSemTela.h"
#include "platform/vekcontrols/TfrProcesso_Padrao_VEK.h"
#include "platform/vekcontrols/TfrRelatorio_Padrao_VEK.h"
#include "platform/vekmodule/TParametrosExecucao.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

using nlohmann::ordered_json;

constexpr const char* kEmpresa = "cod_empresa";
constexpr const char* kReferencia = "referencia";
constexpr const char* kRespostas = "respostas";
constexpr const char* kDiretorio = "diretorio_rel";
constexpr const char* kAcao = "acao";
constexpr const char* kSaida = "saida";
// The scheduler's values, which no control takes: the tasks that drive a screen read them.
constexpr const char* kDoAgendador[] = {"cod_processo", "codthread_processo", "cod_plano"};
constexpr const char* kEnviarEmail = "enviar_email";
constexpr const char* kCampoEmpresa = "edCODEMP";
constexpr const char* kCamposReferencia[] = {"edReferencia", "edREFFN", "edCompetencia"};
// What a process does (its OK, or the deletion of what its filters select) and what a report
// writes, by the buttons a person presses; the first is what a run does when it does not say.
constexpr const char* kAcoesProcesso[] = {"spOK", "spExcluir"};
constexpr const char* kSaidasRelatorio[] = {"spExportaPDF", "spExportaPDFColaborador", "spExportaPDFCol", "spExportar"};
constexpr const char* kSaidaRelatorio = "spExportaPDF";
constexpr const char* kRelatorioVazio =
    "O relatório não gravou nenhum arquivo: não há o que imprimir para a empresa, a competência e os filtros informados.";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The caption of the label a person reads beside the control: the label created last before it
// under the same parent (screens create each label just before its field), without its colon.
std::string Rotulo(const TForm& form, const TWinControl& control) {
    const TLabel* rotulo = nullptr;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        TComponent* component = form.Components(i);
        if (component == &control) break;
        if (auto* label = dynamic_cast<TLabel*>(component)) {
            rotulo = label->Parent() == control.Parent() ? label : nullptr;
        } else if (dynamic_cast<TWinControl*>(component) != nullptr) {
            // a field between them is the label's own
            rotulo = nullptr;
        }
    }
    std::string texto(rotulo != nullptr ? Trim(rotulo->Caption()) : std::string_view());
    if (texto.empty()) texto = std::string(Trim(control.Hint()));
    while (!texto.empty() && (texto.back() == ':' || texto.back() == ' ')) texto.pop_back();
    return texto;
}

// The value a control takes, as the run declares it: nothing for a control that takes none.
std::optional<TParametroExecucao> ParametroDoControle(const TForm& form, TWinControl& control) {
    TParametroExecucao p;
    p.nome = control.Name();
    p.comoDigitado = true;
    if (p.nome.empty()) return std::nullopt;
    p.significado = Rotulo(form, control);
    if (auto* box = dynamic_cast<TCheckBox*>(&control)) {
        p.tipo = TTipoParametro::Marcacao;
        if (!Trim(box->Caption()).empty()) p.significado = std::string(Trim(box->Caption()));
        p.padrao = box->Checked() ? "true" : "false";
        return p;
    }
    const auto escolha = [&p](const TStrings& items, int index) {
        p.tipo = TTipoParametro::Escolha;
        for (int i = 0; i < items.Count(); ++i) p.opcoes.push_back(items[i]);
        if (index >= 0 && index < items.Count()) p.padrao = "\"" + items[index] + "\"";
        return p;
    };
    if (auto* combo = dynamic_cast<TComboBox*>(&control)) return escolha(combo->Items(), combo->ItemIndex());
    if (auto* radio = dynamic_cast<TRadioGroup*>(&control)) {
        if (p.significado.empty()) p.significado = std::string(Trim(radio->Caption()));
        return escolha(radio->Items(), radio->ItemIndex());
    }
    if (auto* data = dynamic_cast<TEdit_Date_Padrao_VEK*>(&control)) {
        p.tipo = data->Tipo() == TTipoData::tdCompetencia ? TTipoParametro::Competencia
                 : data->Tipo() == TTipoData::tdAno       ? TTipoParametro::Ano
                                                          : TTipoParametro::Data;
    } else if (auto* numero = dynamic_cast<TEdit_Numerico_Padrao_VEK*>(&control)) {
        p.tipo = numero->Decimais() > 0 ? TTipoParametro::Decimal : TTipoParametro::Inteiro;
    } else if (dynamic_cast<TEdit_Codigo_Padrao*>(&control) != nullptr) {
        p.tipo = TTipoParametro::Inteiro;
    } else if (dynamic_cast<TEdit_Diretorio_Padrao_VEK*>(&control) != nullptr) {
        p.tipo = TTipoParametro::Pasta;
    } else if (dynamic_cast<TEdit*>(&control) == nullptr && dynamic_cast<TMemo*>(&control) == nullptr) {
        return std::nullopt;
    }
    if (!Trim(control.Text()).empty()) p.padrao = "\"" + control.Text() + "\"";
    return p;
}

// A date edit whose kind follows another choice of the screen (a date or a competence, as the
// payroll picked) is checked against its kind when it is filled, not before.
bool TipoVariavel(const TWinControl* control) {
    return dynamic_cast<const TEdit_Date_Padrao_VEK*>(control) != nullptr &&
           dynamic_cast<const TEdit_Competencia_VEK*>(control) == nullptr;
}

// The buttons of `nomes` the screen shows, as the items of its action.
std::vector<std::string> Botoes(const TForm& form, std::initializer_list<const char*> nomes) {
    std::vector<std::string> achados;
    for (const char* nome : nomes) {
        auto* botao = dynamic_cast<TSpeedButton*>(form.FindComponentDeep(nome));
        if (botao != nullptr && botao->Showing()) achados.push_back(nome);
    }
    return achados;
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
    // The screen is being opened: what it says if it goes meanwhile is why it did not open.
    bool opening = false;
    // What a screen that did not open said while it went.
    std::vector<TUnattendedOutcome::Occurrence> saidOpening;
    // What the screen takes, declared once it opened.
    TParametrosExecucao declared;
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
    // The values the opened screen takes: the run's own, then its controls in tab order.
    TParametrosExecucao Declare() const;
    // The competence field `referencia` goes into: the first of the screen's shown that the
    // values do not name themselves; nullptr when none (the run's competence is the host's).
    TWinControl* CompetenceField() const;
    // The button the run's `parameter` names (its text, or its position among the declared items),
    // `fallback` when not given.
    std::string Chosen(const char* parameter, const char* fallback) const;
    TSpeedButton& Button(const std::string& chosen, std::initializer_list<const char*> names);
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
    const std::optional<TRecusaDigitacao> recusa = DigitaValor(form, control, name, value);
    StopIfUnanswered(name);
    std::vector<TUnattendedOutcome::Occurrence> said = TakeMessages();
    if (recusa) {
        // a check that refuses the value tells why and keeps the focus on the control
        std::string dito;
        if (recusa->ficouNoCampo)
            for (const auto& message : said) dito += (dito.empty() ? "" : " ") + message.texto;
        throw Error(recusa->Texto(dito));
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
    // a company of another kind is named with the other mistakes once the screen declared its values
    if (const auto empresa = s.parameters.find(kEmpresa);
        empresa != s.parameters.end() && (empresa->is_string() || empresa->is_number_integer())) {
        const std::string text = TextoDigitado(kEmpresa, *empresa);
        const std::string digits = OnlyDigits(text);
        if (!digits.empty() && digits == Trim(text) && digits.size() <= 9) s.host.SetEmpresa(std::stoi(digits));
    }
    if (const auto referencia = s.parameters.find(kReferencia); referencia != s.parameters.end()) {
        // the run's competence is a period from here to the writer: AAAAMM or "MM/AAAA", never the digits of a field
        const std::optional<TReferencia_VEK> parsed = TParametrosExecucao::Competencia(*referencia, false);
        if (!parsed)
            throw Error(std::string("\"") + kReferencia + "\": " + referencia->dump() + " não é uma competência AAAAMM ou \"MM/AAAA\"");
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
    // what a screen that refuses to open says goes with it: kept to tell why
    std::vector<TUnattendedOutcome::Occurrence>& saidOpening = s.saidOpening;
    const auto notOpened = [&](const std::string& what) {
        std::string why;
        for (const auto& message : s.TakeMessages()) why += " " + message.texto;
        for (const auto& message : saidOpening) why += " " + message.texto;
        if (why.empty() && !what.empty()) why = " " + what;
        const bool semCompetencia = !s.parameters.contains(kReferencia) && s.host.WP_REFERENCIA() == 0;
        return Error("A tela " + entry->name + " não abriu." + why +
                     (semCompetencia ? " (informe a competência da execução em \"referencia\")" : ""));
    };
    TForm* form = nullptr;
    s.opening = true;
    struct FimDaAbertura {
        bool& opening;
        ~FimDaAbertura() { opening = false; }
    } fimDaAbertura{s.opening};
    try {
        form = TPackages_Padrao_VEK::CarregaFormParamsObj(entry->name, &s.owner, {}, [&s](TForm& made) {
            if (auto* process = dynamic_cast<TfrProcesso_Padrao_VEK*>(&made)) {
                process->SetAutomatico(true, [&s](const TDialogRequest& request) { return s.Answer(request); });
                TNotifyEvent onDestroy = process->OnDestroy;
                process->OnDestroy = [&s, process, onDestroy](TObject* sender) {
                    if (onDestroy) onDestroy(sender);
                    if (s.opening) s.saidOpening = s.TakeMessages(process->Inconsistencias);
                };
            }
            if (auto* report = dynamic_cast<TfrRelatorio_Padrao_VEK*>(&made)) {
                report->FProcessoRoboSemDlg = true;
                report->FDirProcessoRoboSemDlg = Trim(TextoDigitado(kDiretorio, s.parameters.value(kDiretorio, ordered_json(""))));
            }
        });
    } catch (const Error& refused) {
        throw notOpened(refused.what());
    }
    if (form == nullptr) throw notOpened("");
    s.screen = TWeakRef<TForm>(form);
    s.declared = s.Declare();
    s.declared.Valida(s.parameters, entry->name);
    // the values of the dialog the work opens reach the screen before any field is left: leaving
    // the last key field may already start the work
    if (auto* dialogo = dynamic_cast<TValoresDialogoSemTela*>(form))
        if (const auto valores = s.parameters.find(dialogo->NomeValoresDialogo()); valores != s.parameters.end())
            dialogo->SetValoresDialogo(*valores);
    return *form;
}

TWinControl* TUnattendedRun::TState::CompetenceField() const {
    TForm* form = screen.Get();
    for (const char* field : kCamposReferencia) {
        auto* target = dynamic_cast<TWinControl*>(form->FindComponentDeep(field));
        // A screen whose competence is no field of its own (hidden) takes the run's as the host's.
        if (target == nullptr || !target->Showing() || parameters.contains(field)) continue;
        return target;
    }
    return nullptr;
}

TParametrosExecucao TUnattendedRun::TState::Declare() const {
    TForm& form = *screen.Get();
    TParametrosExecucao declared;
    const std::string empresa = std::to_string(host.Empresa());
    // the company field of a screen may take several ("1;3") or a range ("1-3"), as a person types them
    if (form.FindComponentDeep(kCampoEmpresa) != nullptr)
        declared.Adiciona({kEmpresa, TTipoParametro::Texto,
                           "Empresa do processamento (o campo " + std::string(kCampoEmpresa) + "): um código, vários \"1;3\" ou \"1-3\"",
                           host.Empresa() != 0 ? empresa : ""});
    else
        declared.Adiciona({kEmpresa, TTipoParametro::Inteiro, "Empresa da execução", host.Empresa() != 0 ? empresa : ""});
    const TWinControl* competencia = CompetenceField();
    const int atual = host.WP_REFERENCIA();
    declared.Adiciona({kReferencia, TTipoParametro::Competencia,
                       competencia != nullptr ? "Competência do processamento (o campo " + competencia->Name() + ")"
                                              : "Competência da execução",
                       atual != 0 ? TReferencia_VEK(atual).GetParseToStr(FmtMonthYear) : ""});
    if (Process() != nullptr) {
        std::vector<std::string> acoes = Botoes(form, {kAcoesProcesso[0], kAcoesProcesso[1]});
        if (acoes.empty()) acoes.push_back(kAcoesProcesso[0]);
        declared.Adiciona({kAcao, TTipoParametro::Escolha, "O que o processo faz: spOK executa, spExcluir exclui o que os filtros selecionam",
                           "\"" + acoes.front() + "\"", acoes});
    }
    if (Report() != nullptr) {
        std::vector<std::string> saidas = Botoes(form, {kSaidasRelatorio[0], kSaidasRelatorio[1], kSaidasRelatorio[2], kSaidasRelatorio[3]});
        if (saidas.empty()) saidas.push_back(kSaidaRelatorio);
        declared.Adiciona({kSaida, TTipoParametro::Escolha,
                           "O que o relatório grava: spExportaPDF um PDF, spExportaPDFColaborador um por colaborador, spExportar no formato de cbFormatoExportacao",
                           "\"" + saidas.front() + "\"", saidas});
        declared.Adiciona({kDiretorio, TTipoParametro::Pasta, "Pasta onde o relatório grava seus arquivos"});
    }
    declared.Adiciona({kRespostas, TTipoParametro::Respostas, "Respostas às perguntas da tela: {\"pergunta como aparece\": \"botão\"}"});
    if (auto* dialogo = dynamic_cast<TValoresDialogoSemTela*>(&form))
        declared.Adiciona({dialogo->NomeValoresDialogo(), TTipoParametro::ValoresDeJanela,
                           "Os valores da janela que o cálculo abre (informações adicionais): {\"controle da janela\": valor}; {} a confirma como abre"});
    // the scheduler's values a task hands on with the screen's: taken, no control reads them
    for (const char* name : kDoAgendador)
        declared.Adiciona({name, TTipoParametro::Inteiro, "Valor do agendador", "", {}, false, false, true});
    declared.Adiciona({kEnviarEmail, TTipoParametro::Marcacao, "Valor do agendador", "", {}, false, false, true});
    for (TWinControl* control : form.TabOrderControls()) {
        std::optional<TParametroExecucao> parametro = ParametroDoControle(form, *control);
        if (!parametro) continue;
        // the company field is cod_empresa's; named itself it is taken too
        parametro->oculto = !control->Showing() || control->Name() == kCampoEmpresa;
        // its kind follows another choice: any date, competence or year is taken now, its own kind when filled
        if (TipoVariavel(control)) parametro->tipo = TTipoParametro::DataOuCompetencia;
        declared.Adiciona(std::move(*parametro));
    }
    return declared;
}

void TUnattendedRun::Fill() {
    TState& s = *state_;
    TForm* form = s.screen.Get();
    if (form == nullptr) throw Error("A execução automática não tem tela aberta para preencher");
    if (const auto empresa = s.parameters.find(kEmpresa); empresa != s.parameters.end()) {
        if (auto* target = dynamic_cast<TWinControl*>(form->FindComponentDeep(kCampoEmpresa))) s.Type(*target, kCampoEmpresa, *empresa);
    }
    // The values go in the screen's order, as a person fills it, whatever the order they were given in.
    TWinControl* competencia = nullptr;
    if (const auto referencia = s.parameters.find(kReferencia); referencia != s.parameters.end()) competencia = s.CompetenceField();
    std::vector<TWinControl*> ordem = form->TabOrderControls();
    if (TExecutavelSemTela* tela = s.Executavel()) {
        std::vector<TWinControl*> chaves;
        for (const std::string& nome : tela->CamposChave())
            if (auto* chave = dynamic_cast<TWinControl*>(form->FindComponentDeep(nome))) chaves.push_back(chave);
        std::erase_if(ordem, [&](TWinControl* c) { return std::find(chaves.begin(), chaves.end(), c) != chaves.end(); });
        ordem.insert(ordem.begin(), chaves.begin(), chaves.end());
    }
    const bool empresaDada = s.parameters.contains(kEmpresa);
    for (TWinControl* control : ordem) {
        if (control->Name().empty() || (empresaDada && control->Name() == kCampoEmpresa)) continue;
        if (control == competencia) {
            const std::optional<TReferencia_VEK> periodo = TParametrosExecucao::Competencia(s.parameters.at(kReferencia), false);
            s.Type(*control, control->Name(), ordered_json(periodo->GetParseToStr(FmtMonthYear)));
            continue;
        }
        const auto value = s.parameters.find(control->Name());
        if (value == s.parameters.end() || value->is_null()) continue;
        // a date edit whose kind followed a choice made before it is checked against that kind now
        if (TipoVariavel(control)) {
            std::optional<TParametroExecucao> agora = ParametroDoControle(*form, *control);
            if (agora)
                if (auto porque = TParametrosExecucao::Recusa(*agora, *value)) throw Error(*porque);
        }
        s.Type(*control, control->Name(), *value);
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
    // a report that printed nothing and said nothing found nothing to print: the run says so
    const bool explained = std::any_of(said.begin(), said.end(), [](const auto& m) { return m.tipo != TTipoInconsistencia::Informativo; });
    if (Report() != nullptr && !outcome.concluded && !explained)
        said.push_back({TTipoInconsistencia::Atencao, kRelatorioVazio});
    for (const std::string& answer : answered) {
        const bool kept = std::any_of(said.begin(), said.end(), [&](const auto& message) { return message.texto == answer; });
        if (!kept) outcome.occurrences.push_back({TTipoInconsistencia::Informativo, answer});
    }
    outcome.occurrences.insert(outcome.occurrences.end(), said.begin(), said.end());
    return outcome;
}

std::string TUnattendedRun::TState::Chosen(const char* parameter, const char* fallback) const {
    const auto value = parameters.find(parameter);
    if (value == parameters.end() || value->is_null()) return fallback;
    const TParametroExecucao* declaredValue = declared.Procura(parameter);
    if (value->is_number_integer() && declaredValue != nullptr)
        return declaredValue->opcoes.at(static_cast<size_t>(value->get<long long>()));
    return value->get<std::string>();
}

TSpeedButton& TUnattendedRun::TState::Button(const std::string& chosen, std::initializer_list<const char*> names) {
    TForm& form = *screen.Get();
    for (const char* name : names) {
        if (ToUpper(chosen) != ToUpper(name)) continue;
        // a process's OK is its own, whatever the screen named it
        if (ToUpper(name) == "SPOK" && Process() != nullptr && Process()->spOK != nullptr) return *Process()->spOK;
        if (auto* button = dynamic_cast<TSpeedButton*>(form.FindComponentDeep(name))) return *button;
    }
    throw Error("A tela " + form.ClassName() + " não tem o botão " + Quoted(chosen));
}

TUnattendedOutcome TUnattendedRun::Execute() {
    TState& s = *state_;
    if (s.Process() != nullptr)
        return s.Click(s.Button(s.Chosen(kAcao, kAcoesProcesso[0]), {kAcoesProcesso[0], kAcoesProcesso[1]}));
    if (s.Report() != nullptr) return Press(s.Chosen(kSaida, kSaidaRelatorio));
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

const TParametrosExecucao& TUnattendedRun::Parametros() const { return state_->declared; }

std::string TUnattendedRun::Parameter(std::string_view name) const {
    const auto value = state_->parameters.find(std::string(name));
    if (value == state_->parameters.end() || value->is_null()) return {};
    return value->is_string() ? value->get<std::string>() : value->dump();
}

}  // namespace pm
