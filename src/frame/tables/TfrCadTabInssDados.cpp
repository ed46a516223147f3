/*
 * Keeps the bands of an INSS table by competence, typed by hand or loaded in bulk. A master
 * container holds table and competence, and a detail container shares those two edits as the start
 * of its own key. The competence drives the screen: it decides whether the deduction may be typed
 * and which bands the grid shows. A duplicate band is checked twice, as a warning on leaving the
 * amount and as a refusal before the band is written. Clearing a table and importing a file both
 * write an audit entry and end in RecomecaNaTabela.
 */
#include "frame/tables/TfrCadTabInssDados.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frame/tables/FaixasEmVigor.h"
#include "frame/tables/TableDownloadOffer.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/paycontrols/tables/InssAuxiliarTxt.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/UnitOfWork.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/ui/IDialogService.h"

namespace pm {

namespace {

// The progressive table (amount to deduct per band) applies from 03/2020 on.
constexpr int kUltimaCompetenciaSemProgressiva = 202002;
constexpr int kRecursoFaixasInss = 4;
constexpr int kSistemaFolhaInss = 2;

constexpr const char* kInformeTabela = "Informe o código da tabela de INSS que receberá os dados!";
constexpr const char* kInformeTabelaLimpar = "Informe o código da tabela de INSS que será limpa!";
constexpr const char* kFaixaExistente = "Faixa já existente!";
constexpr const char* kFiltroImportarTabela =
    "Tabela AUXILIAR.TXT|AUXILIAR.TXT|Arquivos de texto (*.txt)|*.txt|Todos os arquivos (*.*)|*.*";

// Accepts the text only if all of it, once trimmed, is a number. "12" gives 12; "12a" gives
// nothing because parsing stops before the end, and so do a blank text and a number too large for
// int. "-3" does parse, so the caller must test the sign itself.
std::optional<int> CodigoDoTexto(std::string_view texto) {
    texto = Trim(texto);
    int codigo = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
    if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size()) return std::nullopt;
    return codigo;
}

}  // namespace

TfrCadTabInssDados::TfrCadTabInssDados(TComponent* owner) : TfrDigitacao_Padrao_Grid_Detalhe_VEK(owner) {
    SetCaption("Tabela de cálculo do INSS (faixas)");
    spAtuTabela = Add<TSpeedButton>("spAtuTabela", tbPadrao);
    spAtuTabela->SetCaption("Importar tabela");
    spAtuTabela->SetHint("Importar tabela de INSS do site da VEK");
    spAtuTabela->OnClick = Method(this, &TfrCadTabInssDados::spAtuTabelaClick);

    fieldsContainerINSS = Add<TFieldsContainerFolha>("fieldsContainerINSS");
    Campo(*fieldsContainerINSS, "BDCODINSS", lbCODINSS, "Tabela:", edCODINSS, "edCODINSS").SetChave().SetObrigatorio();
    edCODINSS->SetMaxLength(4);
    edCODINSS->SetPesquisa("KPXF_TABELAS_TINSS", "BDCODINSS", "BDDESCINSS");
    Campo(*fieldsContainerINSS, "bdREFINSS", lbREFINSS, "Competência:", dtREFINSS, "dtREFINSS").SetChave().SetObrigatorio();
    dtREFINSS->OnEnter = Method(this, &TfrCadTabInssDados::dtREFINSSEnter);
    dtREFINSS->OnExit = Method(this, &TfrCadTabInssDados::dtREFINSSExit);
    lbEmVigor = Add<TLabel>("lbEmVigor");
    lbEmVigor->SetVisible(false);
    lbTabelaProgressiva = Add<TLabel>("lbTabelaProgressiva");
    lbTabelaProgressiva->SetCaption("Tabela progressiva");
    InfINSS = Add<TLabel>("InfINSS");
    InfINSS->SetCaption("(?)");  // a mark every font draws; the hint tells the rest
    InfINSS->SetHint(
        "A Emenda Constitucional nº 103/2019 alterou a sistemática de cálculo do desconto do \n"
        "segurado, passando a aplicar, a partir de março/2020, a tabela progressiva.");

    fieldsContainerINSS->AfterInsert = Method(this, &TfrCadTabInssDados::fieldsContainerINSSAfterInsert);

    // The bands: their keys begin with the competence's, in the same edits.
    fieldsContainerINSSFaixas = Add<TFieldsContainerFolha>("fieldsContainerINSSFaixas");
    fieldsContainerINSSFaixas->Add("bdCODINSS", edCODINSS, lbCODINSS).SetChave().SetVisivel(false);
    fieldsContainerINSSFaixas->Add("bdREFINSS", dtREFINSS, lbREFINSS).SetChave().SetVisivel(false);
    pnDetalhe = Add<TPanel>("pnDetalhe");
    Campo(*fieldsContainerINSSFaixas, "bdORDEM", lbOrdem, "Ordem:", edOrdem, "edOrdem", pnDetalhe).SetNovoCodigo();
    edOrdem->SetMaxLength(4);
    // The bands consult lists those of the table and competence typed.
    edOrdem->AddMasterEdit(edCODINSS);
    edOrdem->SetDataMaster(dtREFINSS, "BDREFINSS");
    Campo(*fieldsContainerINSSFaixas, "bdFAIXAINSS", lbFaixa, "Base (até):", edFaixa, "edFaixa", pnDetalhe).SetObrigatorio();
    edFaixa->OnEnter = Method(this, &TfrCadTabInssDados::edFaixaEnter);
    edFaixa->OnExit = Method(this, &TfrCadTabInssDados::edFaixaExit);
    Campo(*fieldsContainerINSSFaixas, "bdALIQINSS", lbAliquota, "Alíquota:", edAliquota, "edAliquota", pnDetalhe);
    edAliquota->SetDigitos(3);
    edAliquota->OnKeyDown = Method(this, &TfrCadTabInssDados::edAliquotaKeyDown);
    Campo(*fieldsContainerINSSFaixas, "BDPARCELADEDUZIR", lbParcelaDeduzir, "Parcela a deduzir:", edParcelaDeduzir,
          "edParcelaDeduzir", pnDetalhe)
        .SetDecimais(3)
        .SetVisivel(false);
    edParcelaDeduzir->SetDecimais(3);
    grGridCad->SetTitulo(" Faixas");
    fieldsContainerINSSFaixas->BeforeConfirmation = Method(this, &TfrCadTabInssDados::fieldsContainerINSSFaixasBeforeConfirmation);
    fieldsContainerINSSFaixas->AfterConfirmation = Method(this, &TfrCadTabInssDados::fieldsContainerINSSFaixasAfterConfirmation);

    // No focus event has happened yet, so the deduction and the progressive labels get their
    // starting state here.
    AplicaTabelaProgressiva();
}

// SetGridConsulta uses grade_ without testing it, so this manager must exist before the grid is
// first refreshed, which FormCreate does near its end. It is separate from faixas_, which serves
// the band being typed.
TDAOFactory* TfrCadTabInssDados::SetDAOFactory() {
    grade_ = Possui(TInssFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return grade_;
}

void TfrCadTabInssDados::FormCreate() {
    TfrDigitacao_Padrao_Grid_Detalhe_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    dados_ = Possui(TInssDadosMGR::CreateMgr(db, this, true));
    faixas_ = Possui(TInssFaixasMGR::CreateMgr(db, this, true));
    SetAutoPostDetalhe(true);
    SetFieldsContainer(*dados_, *fieldsContainerINSS);
    // A band typed under a new competence lands with it: the bands write in the data's transaction.
    SetFieldsContainerDetalhe(*faixas_, *fieldsContainerINSSFaixas);
    fieldsContainerINSSFaixas->SetSearch("TfrConsultaTabInssFaixas");
    fieldsContainerINSS->SetSearch("TfrConsultaTabInssDados");
    fieldsContainerINSS->SetSearchMaster("TfrConsultaTabInss");
    fieldsContainerINSSFaixas->SetGrid(grGridCad);
    AtualizaGrid();
    const THostContext& host = Host();
    // Both the switch and an administrator are required, because the menu's two commands write to
    // a whole table at once.
    if (host.Switch("ManutencaoTabelas") && host.Usuario().administrador) CriaMenuManutencao();
}

void TfrCadTabInssDados::CriaMenuManutencao() {
    pmFuncoesVEK = Add<TPopupMenu>("pmFuncoesVEK");
    pmLimparBase = Add<TMenuItem>("pmLimparBase");
    pmLimparBase->SetCaption("Limpar base");
    pmLimparBase->OnClick = Method(this, &TfrCadTabInssDados::pmLimparBaseClick);
    pmImportarTabela = Add<TMenuItem>("pmImportarTabela");
    pmImportarTabela->SetCaption("Importar da tabela AUXILIAR.TXT");
    pmImportarTabela->OnClick = Method(this, &TfrCadTabInssDados::pmImportarTabelaClick);
    pmFuncoesVEK->Items()->Add(pmLimparBase);
    pmFuncoesVEK->Items()->Add(pmImportarTabela);
    pnDetalhe->SetPopupMenu(pmFuncoesVEK);
}

void TfrCadTabInssDados::FormShow() {
    TfrDigitacao_Padrao_Grid_Detalhe_VEK::FormShow();
    if (edCODINSS->CanFocus()) edCODINSS->SetFocus();
}

// Opens the form on what the caller's controls show: entry 0 is the table and entry 1 the
// competence. The table is kept even when the competence is blank or unreadable, but the record is
// then not looked up.
void TfrCadTabInssDados::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_Grid_Detalhe_VEK::SetListaObj(lista);
    if (lista.Count() <= 1) return;
    if (const auto* tabela = lista.As<TControl>(0)) {
        if (const auto codigo = CodigoDoTexto(tabela->Text()); codigo && *codigo > 0) {
            edCODINSS->Vale(*codigo);
            edCODINSS->SetFocus();
        }
    }
    const auto* competencia = lista.As<TControl>(1);
    const auto referencia = competencia != nullptr ? TReferencia_VEK::TryParse(competencia->Text()) : std::nullopt;
    if (!referencia || referencia->IsEmpty()) return;
    dtREFINSS->SetData_AnoMesBD(referencia->GetAnoMesDB());
    // The exit handler that normally does this belongs to leaving the edit, and here the
    // competence was set by code.
    AplicaTabelaProgressiva();
    // As if typed: the table's name, then its record.
    if (edCODINSS->AtualizaDescricao()) fieldsContainerINSS->Localiza();
    edCODINSS->SetFocus();
}

void TfrCadTabInssDados::SetGridConsulta() {
    const int codigo = edCODINSS->ValorInteger();
    const int competencia = dtREFINSS->GetData_AnoMesBD();
    grade_->SelectFaixasINSS(codigo, competencia);
    // The grid has just been given the bands of the competence typed; the label is about the
    // competence in force. With none typed the lookup is skipped and 0 is passed on.
    MostraFaixasEmVigor(*lbEmVigor, competencia, competencia != 0 ? grade_->CompetenciaEmVigor(codigo, competencia) : 0);
}

void TfrCadTabInssDados::dtREFINSSEnter(TObject*) {
    lbTabelaProgressiva->SetVisible(false);
    InfINSS->SetVisible(false);
}

void TfrCadTabInssDados::dtREFINSSExit(TObject*) { AplicaTabelaProgressiva(); }

// Puts the deduction edit and the labels in step with the competence. 02/2020 is 202002, not above
// the limit, so the deduction is disabled; 03/2020 is 202003 and enables it. edAliquotaKeyDown
// relies on that enabled state to know which field is the last.
void TfrCadTabInssDados::AplicaTabelaProgressiva() {
    const bool progressiva = dtREFINSS->GetData_AnoMesBD() > kUltimaCompetenciaSemProgressiva;
    lbParcelaDeduzir->SetEnabled(progressiva);
    edParcelaDeduzir->SetEnabled(progressiva);
    // A deduction typed under a later competence would otherwise stay in the disabled edit, where
    // it can no longer be corrected.
    if (!progressiva) edParcelaDeduzir->SetValor(Currency::Zero());
    lbTabelaProgressiva->SetVisible(progressiva);
    InfINSS->SetVisible(progressiva);
}

// A new competence: the person may fetch it from the maker's site instead of typing it.
void TfrCadTabInssDados::fieldsContainerINSSAfterInsert(TObject*) {
    // The offer is a question to a person, so without an interactive session the new competence
    // simply goes on.
    if (!Dialogs().Interactive()) return;
    if (!oferta_.Oferece(*this, *dtREFINSS)) return;
    // The record just begun is dropped before the import opens, so that it is not left pending
    // behind it. The click then takes the same path as the button, including the test for a table
    // code.
    fieldsContainerINSS->Cancela();
    dtREFINSS->SetFocus();
    spAtuTabela->Click();
}

// Gives the table typed, or tells the person what is missing, moves the focus there and returns 0.
// Callers must stop on 0, which is not a usable code here.
int TfrCadTabInssDados::CodigoInformado(const char* mensagem) {
    if (edCODINSS->ValorInteger() > 0) return edCODINSS->ValorInteger();
    DlgInfOk(this, mensagem);
    edCODINSS->SetFocus();
    return 0;
}

void TfrCadTabInssDados::spAtuTabelaClick(TObject*) {
    const int codigo = CodigoInformado(kInformeTabela);
    if (codigo == 0) return;
    AbreImportacaoTabelas(this, TTabelaImportacao::Inss, std::to_string(codigo), oferta_.Competencia(*dtREFINSS));
}

// Table and competence come before the amount, so the grid can now show the bands the new one will
// join.
void TfrCadTabInssDados::edFaixaEnter(TObject*) { AtualizaGrid(); }

// The order goes along with the amount so that the band being edited can be told from another one.
// An amount that does not validate answers false, so neither caller reports it as a duplicate.
bool TfrCadTabInssDados::FaixaJaExiste() const {
    if (!edFaixa->ValidaValor()) return false;
    return faixas_->ExisteFaixa(edCODINSS->ValorInteger(), dtREFINSS->GetData_AnoMesBD(), edOrdem->ValorInteger(),
                                edFaixa->GetValor());
}

// Told only to one going on to the rate: the focus has moved when the check runs.
void TfrCadTabInssDados::edFaixaExit(TObject*) {
    if (edFaixa->GetExitAcima()) return;
    TApplication::For(*this).Post([this] { VerificaFaixaAoSair(); }, this);
}

// This is an early warning and does not protect the data: it is silent when the focus went
// anywhere but the rate. The check before confirmation is the one that stops the write.
void TfrCadTabInssDados::VerificaFaixaAoSair() {
    if (FocusedControl() != edAliquota || !FaixaJaExiste()) return;
    edFaixa->SetFocus();
    MessageDlgVEK(this, kFaixaExistente, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
}

// Before the progressive table a band has no amount to deduct: the rate is its last field then,
// and Enter or Tab there saves the band as on the deduction.
void TfrCadTabInssDados::edAliquotaKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    // When the deduction is enabled it receives the key itself. The handler is also tested for
    // being set, since it is called directly below.
    if (edParcelaDeduzir->Enabled() || !edParcelaDeduzir->OnKeyDown) return;
    // Shift must be up, so Shift+Tab still goes back instead of saving. The key is passed by
    // reference, which lets the deduction's handler consume it.
    if ((key == VK_RETURN || key == VK_TAB) && shift.Empty()) edParcelaDeduzir->OnKeyDown(edParcelaDeduzir, key, shift);
}

// Nothing is written before this point, so refusing here leaves both the band and a new
// competence unwritten.
void TfrCadTabInssDados::fieldsContainerINSSFaixasBeforeConfirmation(TObject*) {
    if (!FaixaJaExiste()) return;
    MessageDlgVEK(this, kFaixaExistente, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
    if (edOrdem->CanFocus()) edOrdem->SetFocus();
    // Leaving with a plain return would let the confirmation go on; the exception raised here is
    // what stops it.
    Abort();
}

void TfrCadTabInssDados::fieldsContainerINSSFaixasAfterConfirmation(TObject*) {
    TResourceCountVEK::Increment(*this, kRecursoFaixasInss, kSistemaFolhaInss);
}

// Brings the screen back to the same table with no competence chosen, after its data changed
// underneath. The code is saved first because Limpa empties the table's edit too. The progressive
// state and the grid follow, as both depend on the competence just cleared.
void TfrCadTabInssDados::RecomecaNaTabela() {
    const int codigo = edCODINSS->ValorInteger();
    fieldsContainerINSS->Limpa();
    edCODINSS->Vale(codigo);
    edCODINSS->AtualizaDescricao();
    AplicaTabelaProgressiva();
    AtualizaGrid();
    if (dtREFINSS->CanFocus()) dtREFINSS->SetFocus();
}

void TfrCadTabInssDados::pmLimparBaseClick(TObject*) {
    const int codigo = CodigoInformado(kInformeTabelaLimpar);
    if (codigo == 0) return;
    // Any answer other than Yes, such as closing the dialog, leaves the data alone.
    if (MessageDlgVEK(this, "Deseja limpar todos os dados de INSS?", TMsgDlgType::mtConfirmation,
                      {TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes}, {"Não, nem pensar", "Sim"}) != mrYes)
        return;
    // The log component serves only to build the audit command. That command is handed to
    // DeleteAll with the table's code, so it can be written together with the deletion, and the
    // component is destroyed beforehand.
    auto* log = Create<TLogEvent>(this, TInssDadosMGR::kTable, taExclusao);
    log->SetDadosPrincipais("BDCODINSS", codigo);
    log->AddAcao("[Exclusão] Todas as competências e faixas da tabela de INSS " + std::to_string(codigo) + " (Limpar base)");
    const std::vector<SqlCommand> registro{log->ComandoLogger()};
    DestroyComponent(log);
    try {
        dados_->DeleteAll(codigo, registro);
    } catch (const Error& erro) {
        MessageDlgVEK(this, erro.what(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        // After a failure the form is not restarted, so what was typed stays.
        return;
    }
    RecomecaNaTabela();
}

// The file, then per competence "[Inclusão] Competência 01/2025: 3 faixa(s)", or "[Alteração] ...
// no lugar de 2 gravada(s)" for one whose stored bands the import replaced.
SqlCommand TfrCadTabInssDados::RegistroImportacao(int codigo, const std::string& caminho,
                                                  const std::vector<TCompetenciaImportadaInss>& competencias) {
    // The entry is returned as a command and not executed here: the import runs it inside its own
    // transaction.
    auto* log = Create<TLogEvent>(this, TInssFaixasMGR::kTable, taInclusao);
    log->SetDadosPrincipais("BDCODINSS", codigo);
    // Just the file's name is recorded: "/dados/AUXILIAR.TXT" becomes "AUXILIAR.TXT".
    log->AddAcao("[Inclusão] Importação da tabela AUXILIAR.TXT: " + std::filesystem::path(caminho).filename().string());
    for (const TCompetenciaImportadaInss& importada : competencias) {
        const std::string texto = "Competência " + TReferencia_VEK(importada.competencia).GetParseToStr(FmtMonthYear) + ": " +
                                  std::to_string(importada.faixas) + " faixa(s)";
        log->AddAcao(importada.substituidas == 0 ? "[Inclusão] " + texto
                                                 : "[Alteração] " + texto + " no lugar de " +
                                                       std::to_string(importada.substituidas) + " gravada(s)");
    }
    SqlCommand comando = log->ComandoLogger();
    DestroyComponent(log);
    return comando;
}

// Loads a whole file of bands into the table typed. Everything that can end the import early, from
// a missing code to an unreadable file, comes before the transaction is opened.
void TfrCadTabInssDados::pmImportarTabelaClick(TObject*) {
    const int codigo = CodigoInformado(kInformeTabela);
    if (codigo == 0) return;
    // The import ends by clearing the fields, so edits still pending must be settled first; if
    // they are not, it stops here.
    if (!fieldsContainerINSS->ResolvePendentes()) return;
    const std::optional<std::string> caminho = DlgAbreArquivo(this, kFiltroImportarTabela);
    if (!caminho) return;
    std::vector<TFaixaAuxiliarInss> lidas;
    try {
        lidas = LerAuxiliarInss(LeArquivoAuxiliarInss(*caminho));
    } catch (const EAuxiliarInss& erro) {
        DlgWarOk(this, std::string(erro.what()) + "\rNada foi importado.");
        return;
    } catch (const Error& erro) {
        DlgWarOk(this, erro.what());
        return;
    }
    // A file can be readable and still hold no bands. Without this test the import would write an
    // audit entry and announce success for nothing.
    if (lidas.empty()) {
        DlgWarOk(this, "O arquivo não tem faixas de INSS (registros 41): nada foi importado.");
        return;
    }

    // The whole file lands in one transaction with its audit entry, or nothing of it does.
    DbContext& db = Servico<DbContext>();
    // The import uses managers of its own, apart from the two attached to the containers. Joining
    // the bands to the data puts both under the one unit of work opened below.
    auto dados = TInssDadosMGR::CreateMgr(db, this, true);
    auto faixas = TInssFaixasMGR::CreateMgr(db, this, true);
    dados->AddAggregate(*faixas);
    try {
        UnitOfWork importacao(*dados);
        // The nested call runs first: GravaAuxiliarInss writes the bands and returns the counts
        // per competence, and the audit text is built from those. The entry therefore cannot be
        // prepared before the writing.
        const std::vector<SqlCommand> registro{RegistroImportacao(codigo, *caminho, GravaAuxiliarInss(*dados, *faixas, codigo, lidas))};
        dados->Executa_Script(registro);
        // An exception from the writing or the audit entry skips this line and reaches the handler
        // with nothing committed.
        importacao.Commit();
    } catch (const std::exception& erro) {
        MessageDlgVEK(this, std::string("A importação não foi realizada: ") + erro.what(), TMsgDlgType::mtError,
                      {TMsgDlgBtn::mbOK});
        return;
    }
    // Placed after the commit so that the refreshed grid reads the imported bands.
    RecomecaNaTabela();
    DlgInfOk(this, "Importação realizada com sucesso!");
}

}  // namespace pm
