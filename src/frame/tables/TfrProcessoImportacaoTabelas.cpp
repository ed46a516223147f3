/*
 * Imports tax, wage and rate tables for a range of competences from web services into the
 * database, one kind after another. SetListaObj can prefill the form from the opener's list.
 * Processo needs the range that InicioProcesso copies from the edits and the services that
 * CreateDAO or SetServicos supplies. It passes each ticked kind to Importa, which fetches, checks
 * and writes it and adds a line to resultado_. FimProcesso shows those lines and closes the screen
 * unless faltouCodigo_ was set on the way.
 */
#include "frame/tables/TfrProcessoImportacaoTabelas.h"

#include "frame/tables/TableDownloadOffer.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/tables/GravaTabelasCarga.h"
#include "platform/paycontrols/tables/ValidaTabelasCarga.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/THttpsClient.h"

namespace pm {

// What a kind says in its result lines.
struct TfrProcessoImportacaoTabelas::TTipo {
    const char* nome;  // in the line of a failure to reach the services
    const char* nenhuma;
    const char* erro;
    const char* sucesso;
    bool listaCompetencias;  // the success line and the audit name every competence written
};

namespace {

constexpr int kRecursoImportacaoTabelas = 2;
constexpr int kSistemaFolhaImportacao = 2;

const char* kHouveErro = "^Houve um erro ao tentar acessar o site. ^Tente novamente mais tarde, ou acesse o site de ^VEK: ";

// Drops the caret marks that the dialog texts carry, for the audit entries: "- ^Nenhuma tabela de
// ^IR importada" becomes "- Nenhuma tabela de IR importada".
std::string SemMarcas(std::string_view texto) {
    std::string saida;
    for (char c : texto)
        if (c != '^') saida += c;
    return saida;
}

std::string MesAno(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(6); }

}  // namespace

TfrProcessoImportacaoTabelas::TfrProcessoImportacaoTabelas(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    SetCaption("Importação de tabelas");
    auto legenda = [this](const char* nome, const char* texto, TWinControl* grupo = nullptr) {
        auto* label = grupo != nullptr ? Add<TLabel>(nome, grupo) : Add<TLabel>(nome);
        label->SetCaption(texto);
        return label;
    };
    lbREFINI = legenda("lbREFINI", "Competência inicial:");
    edREFINI = Add<TEdit_Competencia_VEK>("edREFINI");
    lbREFFIM = legenda("lbREFFIM", "Até:");
    edREFFIM = Add<TEdit_Competencia_VEK>("edREFFIM");
    lbFiltro = legenda("lbFiltro", "Filtro:");
    cbFiltro = Add<TComboBox>("cbFiltro");
    // The order of these two items matters: Importa compares the selected index with 1 to decide
    // whether to overwrite, and index 0, chosen below, keeps the stored tables.
    cbFiltro->Items().Add("Não sobrepor tabelas existentes");
    cbFiltro->Items().Add("Sobrepor tabelas existentes");
    cbFiltro->SetItemIndex(0);

    gbTabelas = Add<TGroupBox>("gbTabelas");
    gbTabelas->SetCaption("Tabelas");
    auto caixa = [this](const char* nome, const char* texto) {
        auto* ck = Add<TCheckBox>(nome, gbTabelas);
        ck->SetCaption(texto);
        return ck;
    };
    auto codigo = [this](const char* nome, const char* tabela, const char* coluna, const char* descricao) {
        auto* edit = Add<TEdit_Codigo_Search_VEK>(nome, gbTabelas);
        edit->SetPesquisa(tabela, coluna, descricao);
        return edit;
    };
    ckINSS = caixa("ckINSS", "INSS:");
    edCODINSS = codigo("edCODINSS", "KPXF_TABELAS_TINSS", "BDCODINSS", "BDDESCINSS");
    ckIR = caixa("ckIR", "IR:");
    edCODIR = codigo("edCODIR", "KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    ckIRRedutor = caixa("ckIRRedutor", "IR redução:");
    edCODIRRED = codigo("edCODIRRED", "KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    ckSF = caixa("ckSF", "Salário família:");
    ckSM = caixa("ckSM", "Salário mínimo:");
    ckSelic = caixa("ckSelic", "Selic:");
    edCODIND = Add<TEdit_Codigo_Padrao>("edCODIND", gbTabelas);
    // The Selic box and its code are hidden, yet they stay part of the form: SetListaObj can tick
    // and fill them, and Processo handles them like the other kinds.
    ckSelic->Hide();
    edCODIND->Hide();
    for (auto [ck, edit] : {std::pair<TCheckBox*, TEdit_Codigo_Padrao*>{ckINSS, edCODINSS}, {ckIR, edCODIR},
                            {ckIRRedutor, edCODIRRED}, {ckSelic, edCODIND}}) {
        edit->SetMaxLength(6);
        ck->OnClick = [this, ck, edit](TObject*) { Marca(ck, edit); };
        // The handler runs on a click, so this call puts each edit in the state that matches its
        // box from the start.
        Marca(ck, edit);
    }
    FLogEvent->GravarLog(true);
    // A second log, apart from the run's FLogEvent: Importa turns it into a command that is
    // executed inside the transaction of the kind being written.
    logCarga_ = Create<TLogEvent>(this, std::string(), taProcesso);
}

// A ticked kind needs its code; an unticked one holds none.
void TfrProcessoImportacaoTabelas::Marca(TCheckBox* caixa, TEdit_Codigo_Padrao* codigo) {
    codigo->SetEnabled(caixa->Checked());
    codigo->SetAceitaVazio(!caixa->Checked());
    codigo->SetAceitaZero(!caixa->Checked());
    if (!caixa->Checked()) codigo->Clear();
}

void TfrProcessoImportacaoTabelas::SetListaObj(const TListaObj& lista) {
    TfrProcesso_Padrao_VEK::SetListaObj(lista);
    // A position past the end of the list, or one that As does not resolve to a string object,
    // reads as empty text, so an opener may pass a shorter list.
    auto texto = [&lista](int i) {
        const auto* valor = i < lista.Count() ? lista.As<TString_Padrao_VEK>(i) : nullptr;
        return valor != nullptr ? std::string(Trim(valor->GetValor())) : std::string();
    };
    const std::string tipo = texto(0);
    struct Marcado {
        TTabelaImportacao tipo;
        TCheckBox* caixa;
        TEdit_Codigo_Search_VEK* codigo;
    };
    // Selic has no edit in this table because edCODIND is not a search edit, which is the type of
    // the field; the loop below fills it in a branch of its own.
    const Marcado marcados[] = {{TTabelaImportacao::Inss, ckINSS, edCODINSS},
                                {TTabelaImportacao::Ir, ckIR, edCODIR},
                                {TTabelaImportacao::SalarioFamilia, ckSF, nullptr},
                                {TTabelaImportacao::SalarioMinimo, ckSM, nullptr},
                                {TTabelaImportacao::Selic, ckSelic, nullptr},
                                {TTabelaImportacao::IrReducao, ckIRRedutor, edCODIRRED}};
    for (const Marcado& m : marcados) {
        // The kind arrives as the decimal text of its enum value, so renumbering TTabelaImportacao
        // would change what the openers must send. Text that matches no kind ticks no box.
        if (tipo != std::to_string(static_cast<int>(m.tipo))) continue;
        m.caixa->SetChecked(true);
        if (m.tipo == TTabelaImportacao::Selic) {
            edCODIND->SetText(texto(1));
        } else if (m.codigo != nullptr) {
            m.codigo->SetText(texto(1));
            // Setting the text from code is followed by an explicit refresh of the description;
            // the Selic edit has no such step.
            m.codigo->AtualizaDescricao();
        }
    }
    // Text that does not parse, or an empty competence, leaves both ends of the range untouched; a
    // good one goes into both, giving a range of a single competence.
    if (const auto competencia = TReferencia_VEK::TryParse(texto(2)); competencia && !competencia->IsEmpty()) {
        edREFINI->SetData_AnoMesBD(competencia->GetAnoMesDB());
        edREFFIM->SetData_AnoMesBD(competencia->GetAnoMesDB());
    }
}

// Checks the start and then the end of the range, and stops at the first one that is empty or
// invalid, with the focus on it when it can take it. Table codes are not checked here but in
// Processo, when the turn of their kind comes.
bool TfrProcessoImportacaoTabelas::PodeIniciarProcesso() {
    for (TEdit_Competencia_VEK* edit : {edREFINI, edREFFIM}) {
        if (edit->IsEmpty() || !edit->ValidaData()) {
            DlgWarOk(this, edit == edREFINI ? "Informe a competência inicial." : "Informe a competência final.");
            if (edit->CanFocus()) edit->SetFocus();
            return false;
        }
    }
    return true;
}

void TfrProcessoImportacaoTabelas::InicioProcesso() {
    TfrProcesso_Padrao_VEK::InicioProcesso();
    // The lines and the flag belong to one run. The screen can stay open after a missing code, and
    // a second run must not show the old lines or be kept open by the old flag.
    resultado_.clear();
    faltouCodigo_ = false;
    // The range is copied once, so all kinds of the run are fetched for the same competences.
    de_ = edREFINI->GetData_AnoMesBD();
    ate_ = edREFFIM->GetData_AnoMesBD();
}

void TfrProcessoImportacaoTabelas::CreateDAO() {
    TfrProcesso_Padrao_VEK::CreateDAO();
    // Services given earlier through SetServicos are kept, and those built here are reused by
    // later runs of the same screen, so the setting is read once.
    if (!servicos_) servicos_ = TServicosTabelas::Https(Host().Setting("tables.url"), HttpsOptionsFromHost(Host()));
}

std::optional<int> TfrProcessoImportacaoTabelas::CodigoInformado(TEdit_Codigo_Padrao& edit) {
    // Zero and negative values count as missing, like an empty edit that yields 0.
    if (edit.ValorInteger() > 0) return edit.ValorInteger();
    DlgWarOk(this, "Campo obrigatório.");
    if (edit.CanFocus()) edit.SetFocus();
    // FimProcesso reads this flag and leaves the screen open, so the code can be typed and the run
    // repeated.
    faltouCodigo_ = true;
    return std::nullopt;
}

// A line of a kind that wrote nothing goes to the run's audit entry (written at the end by the
// base); a kind that wrote has its own entry, in its transaction. What the servers said is in the
// line: a line break of theirs would forge lines of the dialog and of the audit.
void TfrProcessoImportacaoTabelas::Adiciona(std::string linha, bool gravou) {
    linha = WithoutControlCharacters(linha);
    if (!gravou) FLogEvent->AddAcao(SemMarcas(linha));
    resultado_.push_back(std::move(linha));
}

void TfrProcessoImportacaoTabelas::Processo() {
    TfrProcesso_Padrao_VEK::Processo();
    static const TTipo kInss{"INSS", "- ^Nenhuma tabela de ^INSS foi importada",
                             "- ^Ocorreu um erro ao atualizar a(s) tabela(s) de ^INSS. Erro: ",
                             "- ^Tabela(s) de ^INSS importada(s) com sucesso: ", true};
    static const TTipo kIr{"IR", "- ^Nenhuma tabela de ^IR importada", "- ^Ocorreu um erro ao atualizar a tabela de ^IR. ^Erro: ",
                           "- ^Tabela(s) de ^IR importada(s) com sucesso", false};
    static const TTipo kIrRedutor{"IR redução", "- ^Nenhuma tabela de ^IR ^Redução importada",
                                  "- ^Ocorreu um erro ao atualizar a tabela de ^IR ^Redução. ^Erro: ",
                                  "- ^Tabela(s) de ^IR ^Redução importada(s) com sucesso", false};
    static const TTipo kSf{"salário família", "- ^Nenhuma tabela de salário família importada",
                           "- ^Ocorreu um erro ao atualizar a tabela de salário família. ^Erro: ",
                           "- ^Tabela(s) de salário família importada(s) com sucesso", false};
    static const TTipo kSm{"salário mínimo", "- ^Nenhuma tabela de salário mínimo importada",
                           "- ^Ocorreu um erro ao atualizar a tabela de salário mínimo. ^Erro: ",
                           "- ^Tabela(s) de salário mínimo importada(s) com sucesso", false};
    static const TTipo kSelic{"Selic", "- ^Nenhuma taxa ^Selic importada", "- ^Ocorreu um erro ao atualizar as taxas ^Selic. ^Erro: ",
                              "- ^Taxa(s) ^Selic importada(s) com sucesso", false};

    // A ticked kind, with its code when it has one; false when the code is missing.
    auto importa = [this](TCheckBox* caixa, TEdit_Codigo_Padrao* edit, const TTipo& tipo, auto& servico) {
        // An unticked kind counts as done, otherwise the && chain below would stop at the first
        // box left empty.
        if (!caixa->Checked()) return true;
        // Kinds without a code edit go on with code 0, which is a present value here and not a
        // missing code.
        const std::optional<int> codigo = edit != nullptr ? CodigoInformado(*edit) : std::optional<int>(0);
        if (codigo) Importa(tipo, servico, *codigo);
        // A failed import still gives true: Importa reports its own errors in the result lines,
        // and a missing code alone ends the chain.
        return codigo.has_value();
    };
    // In this order; a ticked kind without its code stops the run there, the kinds before it done.
    importa(ckINSS, edCODINSS, kInss, *servicos_->inss) && importa(ckIR, edCODIR, kIr, *servicos_->ir) &&
        importa(ckIRRedutor, edCODIRRED, kIrRedutor, *servicos_->irRedutor) &&
        importa(ckSF, nullptr, kSf, *servicos_->salarioFamilia) &&
        importa(ckSM, nullptr, kSm, *servicos_->salarioMinimo) && importa(ckSelic, edCODIND, kSelic, *servicos_->selic);
}

// Handles one kind from fetch to commit. The service is called before the transaction opens, so no
// transaction is held while waiting for the network. Then the answer is checked as a whole, and
// the tables are written together with their audit entry. Each way out adds one result line, and
// failures thrown as std::exception are turned into such a line, so the next kind can run.
template <class Tabela>
void TfrProcessoImportacaoTabelas::Importa(const TTipo& tipo, IServicoTabelas<Tabela>& servico, int codigo) {
    TRespostaTabelas<Tabela> resposta;
    try {
        resposta = servico.Busca(de_, ate_);
    } catch (const std::exception& e) {
        // The message points to the site meant for people when that setting is filled, and
        // otherwise to the service address.
        std::string site = Host().Setting("tables.site");
        if (site.empty()) site = Host().Setting("tables.url");
        // The address as the logs write it: a password in it stays out of the message and the audit.
        Adiciona(kHouveErro + UrlSemSegredos(site) + " (" + tipo.nome + ": " + e.what() + ")");
        return;
    }
    // An error reported by the service and a problem found by the check share this field, so one
    // test below covers both. The check runs after the discard and on the same list that is
    // written later.
    if (resposta.erro.empty()) {
        DescartaFaixasVazias(resposta.tabelas);
        resposta.erro = ProblemaTabelasCarga(resposta.tabelas);
    }
    if (!resposta.erro.empty()) {
        Adiciona(std::string(tipo.erro) + resposta.erro);
        return;
    }
    DbContext& db = Servico<DbContext>();
    const bool sobrepor = cbFiltro->ItemIndex() == 1;
    std::string competencias;
    try {
        Transaction t(db.Connection(), db.WriteOptions());
        for (const Tabela& tabela : resposta.tabelas) {
            // Without overwriting, a competence already stored for this code is skipped and the
            // others are still written. With three fetched and one stored, two are written and two
            // appear in competencias.
            if (!sobrepor && ExisteTabelaCarga(t, codigo, tabela)) continue;
            GravaTabelaCarga(t, codigo, tabela);
            competencias += (competencias.empty() ? "" : "; ") + MesAno(tabela.referencia);
        }
        // Empty when the service returned no tables or when all of them were skipped. Leaving here
        // without a commit loses nothing, since no table was written.
        if (competencias.empty()) {
            Adiciona(tipo.nenhuma);
            return;
        }
        const std::string sucesso = std::string(tipo.sucesso) + (tipo.listaCompetencias ? competencias : std::string());
        // The kind's audit entry lands with its tables.
        logCarga_->InicializaVariaveis(true);
        // The list has a last element here, because an empty one would have left competencias
        // empty and returned above.
        logCarga_->AddAcao({tipo.listaCompetencias ? "Competência(s): " + competencias
                                                   : "Referência: " + MesAno(resposta.tabelas.back().referencia),
                            SemMarcas(sucesso)});
        // The command is taken before the log is reset, as the reset prepares the log for the next
        // kind; the copy in auditoria is what gets executed.
        const SqlCommand auditoria = logCarga_->ComandoLogger();
        logCarga_->InicializaVariaveis(true);
        t.Execute(auditoria.sql, auditoria.params);
        t.Commit();
        // Added after the commit, so a commit that throws leads to the error line alone and not to
        // a success line as well.
        Adiciona(sucesso, true);
    } catch (const std::exception& e) {
        // By now the transaction object has been destroyed without a completed commit, and the
        // cause joins the result lines instead of ending the run.
        Adiciona(std::string(tipo.erro) + e.what());
    }
}

void TfrProcessoImportacaoTabelas::FimProcesso() {
    TfrProcesso_Padrao_VEK::FimProcesso();
    TResourceCountVEK::Increment(*this, kRecursoImportacaoTabelas, kSistemaFolhaImportacao);
    if (!resultado_.empty()) {
        std::string texto = "Resultado(s) do processo de importação de tabela(s):\r\r";
        // The separator goes before each line but the first, so three lines are joined by two
        // breaks and none trails at the end.
        for (size_t i = 0; i < resultado_.size(); ++i) texto += (i > 0 ? "\r" : "") + resultado_[i];
        DlgInfOk(this, texto);
    }
    // Closing comes last, after the dialog that uses this screen as its owner. A run stopped by a
    // missing code still shows the lines of the kinds done before it.
    if (!faltouCodigo_) Close();
}

}  // namespace pm
