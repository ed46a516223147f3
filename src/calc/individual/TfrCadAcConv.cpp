/*
 * Edits an agreement through bound fields and, beside them, the list of its lawyers, which the
 * field container does not know. The container's events bridge that gap: loading fills the grid,
 * validation reads it, and saving writes it and logs the differences. gravados_ holds the list as
 * last read from the database, and cancel, change detection and audit all compare with it or
 * return to it. It must therefore keep the old list until the save is over, when it is read again.
 */
#include "calc/individual/TfrCadAcConv.h"

#include <optional>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"

#include "platform/paycontrols/verbas/TKPX_EMP_TACCONVMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"

namespace pm {
namespace {

constexpr int kAlturaAdvogados = 150;

}  // namespace

TfrCadAcConv::TfrCadAcConv(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de acordos/convenções coletivas (ADC)");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    // Campo sets the label and edit members passed to it, so an edit may be configured only after
    // its own call. Company and ADC code together form the key, under which the lawyers are also
    // read and written.
    Campo(*ContainerFolha, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*ContainerFolha, "BDCODACCONV", lbCODACCONV, "* ADC:", edCODACCONV, "edCODACCONV").SetChave().SetNovoCodigo();
    edCODACCONV->SetMaxLength(4);
    edCODACCONV->SetAceitaZero(false);
    Campo(*ContainerFolha, "BDDESCACCONV", lbDESCACCONV, "* Descrição:", edDESCACCONV, "edDESCACCONV").SetObrigatorio();
    edDESCACCONV->SetMaxLength(100);
    Campo(*ContainerFolha, "BDTIPOFC", lbTIPOFC, "Motivo da complementar:", edTIPOFC, "edTIPOFC");
    edTIPOFC->SetMaxLength(2);
    edTIPOFC->SetAceitaVazio(true);
    Campo(*ContainerFolha, "BDCODTPACCONV", lbCODTPACCONV, "Tipo do acordo:", edCODTPACCONV, "edCODTPACCONV");
    edCODTPACCONV->SetMaxLength(2);
    edCODTPACCONV->SetAceitaVazio(true);
    edCODTPACCONV->SetHint("Tipo do instrumento (eSocial tpAcConv) | 5 - F- Outras verbas de natureza salarial ou não salarial "
                           "devidas após o desligamento");
    Campo(*ContainerFolha, "BDDTACCONV", lbDTACCONV, "Data do acordo:", edDTACCONV, "edDTACCONV");
    Campo(*ContainerFolha, "BDDTEFACCONV", lbDTEFACCONV, "Data de efeito:", edDTEFACCONV, "edDTEFACCONV");
    Campo(*ContainerFolha, "BDDTEFACCONVFIM", lbDTEFACCONVFIM, "Fim do efeito:", edDTEFACCONVFIM, "edDTEFACCONVFIM");
    Campo(*ContainerFolha, "BDPAGAMENTO", lbPAGAMENTO, "Tipo de pagamento:", edPAGAMENTO, "edPAGAMENTO");
    edPAGAMENTO->SetMaxLength(1);
    edPAGAMENTO->SetAceitaVazio(true);
    edPAGAMENTO->SetAceitaZero(true);
    edPAGAMENTO->SetHint("1 e 2 - Na folha normal da competência de pagamento / 3 - Na data de pagamento");
    Campo(*ContainerFolha, "BDCOMPETENCIA", lbCOMPETENCIA, "Competência de pagamento (AAAAMM):", edCOMPETENCIA, "edCOMPETENCIA");
    edCOMPETENCIA->SetMaxLength(6);
    edCOMPETENCIA->SetAceitaVazio(true);
    edCOMPETENCIA->SetAceitaZero(true);
    Campo(*ContainerFolha, "BDCOMPACCONV", lbCOMPACCONV, "Data de pagamento:", edCOMPACCONV, "edCOMPACCONV");
    Campo(*ContainerFolha, "BDDTPGTOBRICONV", lbDTPGTOBRICONV, "Pagamento das obrigações:", edDTPGTOBRICONV, "edDTPGTOBRICONV");
    for (TEdit_Date_Padrao_VEK* d : {edDTACCONV, edDTEFACCONV, edDTEFACCONVFIM, edCOMPACCONV, edDTPGTOBRICONV}) d->SetAceitaVazio(true);
    Campo(*ContainerFolha, "BDTIPOPROCESSO", lbTIPOPROCESSO, "Tipo de processo:", edTIPOPROCESSO, "edTIPOPROCESSO");
    edTIPOPROCESSO->SetMaxLength(1);
    edTIPOPROCESSO->SetAceitaVazio(true);
    edTIPOPROCESSO->SetAceitaZero(true);
    edTIPOPROCESSO->SetHint("0 - Nenhum / 1 - Administrativo / 2 - Judicial");
    Campo(*ContainerFolha, "BDNUMPROCESSO", lbNUMPROCESSO, "Número do processo:", edNUMPROCESSO, "edNUMPROCESSO");
    edNUMPROCESSO->SetMaxLength(21);
    Campo(*ContainerFolha, "BDDESCRRA", lbDESCRRA, "Descrição RRA:", edDESCRRA, "edDESCRRA");
    edDESCRRA->SetMaxLength(50);
    Campo(*ContainerFolha, "BDTOTALDESPJDC", lbTOTALDESPJDC, "Total despesas judiciais:", edTOTALDESPJDC, "edTOTALDESPJDC")
        .SetDecimais(2);
    gbAdvogados = Add<TGroupBox>("gbAdvogados");
    gbAdvogados->SetCaption("Advogados do processo");
    sgAdvogados = Add<TStringGrid>("sgAdvogados", gbAdvogados);
    sgAdvogados->SetColCount(2);
    sgAdvogados->SetFixedCols(0);
    sgAdvogados->SetFixedRows(1);
    sgAdvogados->SetColWidths(kColNome, 400);
    sgAdvogados->SetColWidths(kColValor, 140);
    sgAdvogados->SetColAlignment(kColValor, TAlignment::taRightJustify);
    // a few lines, so that the register keeps to a notebook's screen below its many fields
    sgAdvogados->SetHeight(kAlturaAdvogados);
    sgAdvogados->Options().editing = true;
    sgAdvogados->Options().tabs = true;
    sgAdvogados->OnSetEditText = [this](TObject*, int col, int row, const std::string& texto) {
        sgAdvogadosSetEditText(col, row, texto);
    };
    // Starts the grid with its headings and one blank row, before any agreement is loaded.
    MostraAdvogados({});
    logAdvogados_ = Create<TLogEvent>(this, TKPX_EMP_TACCONV_ADVMGR::kTable, taAlteracao);
}

void TfrCadAcConv::MostraAdvogados(const std::vector<TAdvogadoAcordo>& advogados) {
    // One row for the headings and one blank row for a new lawyer: three lawyers give five rows,
    // with row 4 blank.
    sgAdvogados->SetRowCount(static_cast<int>(advogados.size()) + 2);
    sgAdvogados->ClearCells();
    // The headings are cells too, so they are written after the clearing.
    sgAdvogados->SetCells(kColNome, 0, "Advogado");
    sgAdvogados->SetCells(kColValor, 0, "Valor pago");
    for (size_t i = 0; i < advogados.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        sgAdvogados->SetCells(kColNome, row, advogados[i].nome);
        sgAdvogados->SetCells(kColValor, row, advogados[i].valorPago.ToString(2));
    }
}

// A fee typed is shown as money; typing into the last row opens another below it.
void TfrCadAcConv::sgAdvogadosSetEditText(int col, int row, const std::string& texto) {
    if (col == kColValor) {
        // Text that does not parse stays as typed; LeAdvogados reports it when the register is
        // validated.
        if (const std::optional<Currency> valor = Currency::TryParse(texto))
            sgAdvogados->SetCells(col, row, valor->ToString(2));
    }
    // With four rows, typing in row 3 sets the count to 5, so row 4 is the new blank one. Clearing
    // a cell adds none.
    if (row == sgAdvogados->RowCount() - 1 && !texto.empty()) sgAdvogados->SetRowCount(row + 2);
}

// A lawyer kept with another fee is a change of his; one that is no longer there, excluded; a new
// one, included. Lawyers of the same name pair in their order.
std::vector<std::string> TfrCadAcConv::LinhasAdvogados(const std::vector<TAdvogadoAcordo>& antes,
                                                       const std::vector<TAdvogadoAcordo>& depois) {
    const auto texto = [](const TAdvogadoAcordo& a) { return "Advogado: " + a.nome + " - Valor pago: " + a.valorPago.ToString(2); };
    // Marks the old entries already matched, so that each pairs at most once. With A 100 and A 200
    // before and only A 200 after, the new A pairs with the first: the result is an exclusion of A
    // 200 and a change of A from 100 to 200.
    std::vector<bool> pareado(antes.size(), false);
    std::vector<std::string> alteracoes, inclusoes;
    for (const TAdvogadoAcordo& d : depois) {
        size_t i = 0;
        while (i < antes.size() && (pareado[i] || antes[i].nome != d.nome)) ++i;
        if (i == antes.size()) {
            inclusoes.push_back("[Inclusão] " + texto(d));
            continue;
        }
        pareado[i] = true;
        if (antes[i].valorPago != d.valorPago)
            alteracoes.push_back("[Alteração] Advogado: " + d.nome + " - Valor pago: " + antes[i].valorPago.ToString(2) + " -> " +
                                 d.valorPago.ToString(2));
    }
    // Exclusions come first, then changes, then inclusions. A list that was only reordered gives
    // no line at all, although the change test of the form, which compares the vectors in order,
    // sees it as altered.
    std::vector<std::string> linhas;
    for (size_t i = 0; i < antes.size(); ++i)
        if (!pareado[i]) linhas.push_back("[Exclusão] " + texto(antes[i]));
    linhas.insert(linhas.end(), alteracoes.begin(), alteracoes.end());
    linhas.insert(linhas.end(), inclusoes.begin(), inclusoes.end());
    return linhas;
}

// Stops at the first bad row, leaving in the list only the rows before it, so a caller must not
// use the list after false. With avisa off it reads silently, for the steps that run outside
// validation.
bool TfrCadAcConv::LeAdvogados(std::vector<TAdvogadoAcordo>& advogados, bool avisa) {
    advogados.clear();
    for (int row = 1; row < sgAdvogados->RowCount(); ++row) {
        const std::string nome(Trim(sgAdvogados->Cells(kColNome, row)));
        const std::string valor(Trim(sgAdvogados->Cells(kColValor, row)));
        // Blank rows are skipped wherever they stand, not just at the end, so blanking both cells
        // removes a lawyer.
        if (nome.empty() && valor.empty()) continue;
        // A blank fee counts as zero, while text that does not parse leaves pago empty. A negative
        // fee is refused further down.
        const std::optional<Currency> pago = valor.empty() ? std::optional<Currency>(Currency()) : Currency::TryParse(valor);
        std::string problema;
        if (nome.empty()) problema = "Informe o nome do advogado da linha " + std::to_string(row) + ".";
        else if (!pago || pago->Sign() < 0)
            problema = "Valor pago ao advogado " + nome + " inválido: " + valor + ".";
        if (!problema.empty()) {
            if (avisa) {
                DlgInfOk(this, problema);
                if (sgAdvogados->CanFocus()) sgAdvogados->SetFocus();
                // The selection goes to the cell at fault: the name when it is missing, otherwise
                // the fee.
                sgAdvogados->SelectCell(nome.empty() ? kColNome : kColValor, row);
            }
            return false;
        }
        // Reached only when no problem was found, so pago holds a value here. The fee is rounded
        // to cents, half up: 10.125 becomes 10.13.
        advogados.push_back({nome, pago->RoundTo(2, RoundingRule::HalfUp)});
    }
    return true;
}

void TfrCadAcConv::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    acordos_ = Possui(TKPX_EMP_TACCONVMGR::CreateMgr(Servico<DbContext>(), this, true));
    advogados_ = Possui(TKPX_EMP_TACCONV_ADVMGR::CreateMgr(Servico<DbContext>(), this, false));
    // the lawyers are written in the transaction of the register's save
    acordos_->AddAggregate(*advogados_);
    SetFieldsContainer(*acordos_, *ContainerFolha);
    // Both key edits must already be filled when this runs, as the lawyers are looked up by them.
    ContainerFolha->AfterLoadFields = [this](TObject*) {
        gravados_ = advogados_->Advogados(edCODEMP->ValorInteger(), edCODACCONV->ValorInteger());
        MostraAdvogados(gravados_);
    };
    // A new agreement has no stored lawyers, so the list of the one shown before is dropped and
    // does not count as its base.
    ContainerFolha->AfterInsert = [this](TObject*) {
        gravados_.clear();
        MostraAdvogados(gravados_);
    };
    // Typed changes are discarded by showing the stored list again from memory, without a query.
    ContainerFolha->AfterCancel = [this](TObject*) { MostraAdvogados(gravados_); };
    ContainerFolha->OnValidateOK = [this](TObject*, bool& inconsistente) {
        // The cell still being edited is brought into the grid first, or its text would be missing
        // from the check.
        sgAdvogados->CommitEdit();
        std::vector<TAdvogadoAcordo> lidos;
        // The flag is only ever raised here, so a problem found by another check is not erased.
        if (!LeAdvogados(lidos, true)) inconsistente = true;
    };
    ContainerFolha->OnAlteradoForaDosCampos = [this] {
        sgAdvogados->CommitEdit();
        std::vector<TAdvogadoAcordo> lidos;
        // A grid that cannot be read counts as altered, so that a half-typed row is not taken for
        // the stored list.
        return !LeAdvogados(lidos, false) || lidos != gravados_;
    };
    ContainerFolha->BeforeApplyUpdates = [this](TObject*) {
        std::vector<TAdvogadoAcordo> lidos;
        // The grid is read again instead of keeping the validated list. The exception stops the
        // save before Grava could receive a list cut short at a bad row.
        if (!LeAdvogados(lidos, false)) throw Error("os advogados do acordo não foram conferidos antes da gravação");
        advogados_->Grava(edCODEMP->ValorInteger(), edCODACCONV->ValorInteger(), lidos);
    };
    // the lawyers' changes are audited in the save's own transaction, under the register's key
    ContainerFolha->OnLogGravacao = [this](TObject*, std::vector<SqlCommand>& log) {
        std::vector<TAdvogadoAcordo> lidos;
        if (!LeAdvogados(lidos, false)) return;
        // gravados_ still holds the list from before the save, which is what makes the comparison
        // possible; AfterConfirmation replaces it later.
        const std::vector<std::string> linhas = LinhasAdvogados(gravados_, lidos);
        // No difference in the lawyers means no log command, even when other fields of the
        // agreement changed.
        if (linhas.empty()) return;
        logAdvogados_->InicializaVariaveis(true);
        // It is an inclusion only when the agreement itself is new. The first lawyer added to an
        // existing agreement also finds gravados_ empty, but is logged as a change.
        logAdvogados_->SetTipoAcao(gravados_.empty() && ContainerFolha->Estado() == TEstadoRegistro::Inclusao ? taInclusao
                                                                                                          : taAlteracao);
        logAdvogados_->SetDadosPrincipais("BDCODEMP", edCODEMP->ValorInteger());
        logAdvogados_->SetDadosPrincipais("BDCODACCONV", edCODACCONV->ValorInteger());
        logAdvogados_->AddAcao(linhas);
        // The command is taken while the lines are still there; clearing them afterwards keeps
        // them out of the next save's log, as the same logger object is reused.
        log.push_back(logAdvogados_->ComandoLogger());
        logAdvogados_->ClearAcao();
    };
    // what a complement still needs is told, the register is saved as typed
    ContainerFolha->AfterConfirmation = [this](TObject*) {
        // Reads back what was stored and makes it the new base, so that the next change test and
        // the next audit start from this save.
        gravados_ = advogados_->Advogados(edCODEMP->ValorInteger(), edCODACCONV->ValorInteger());
        MostraAdvogados(gravados_);
        // The manager is a temporary that ends with this statement; the text survives because
        // falta is a string of its own.
        const std::string falta = TKPX_EMP_TACCONVMGR::CreateMgr(Servico<DbContext>(), nullptr)
                                      ->fValidacaoADC(edCODEMP->Valor(), edCODACCONV->Valor(), -1);
        if (!falta.empty())
            DlgWarOk(this, "Para o cálculo da folha complementar ainda falta informar: " + falta + ".");
    };
}

// (company edit, ADC edit, 1): the ADC of the calculation, shown for completing.
void TfrCadAcConv::SetListaObj(const TListaObj& lista) {
    TfrCadastro_Padrao_VEK::SetListaObj(lista);
    // A shorter list leaves the register as it opened. The third object is not read here.
    if (lista.Count() < 2) return;
    const auto* empresa = lista.As<TEdit_Codigo_Padrao>(0);
    const auto* acordo = lista.As<TEdit_Codigo_Padrao>(1);
    // Each missing piece ends the filling where it stands: with only a company informed, its code
    // is shown and the ADC is left to be typed.
    if (empresa == nullptr || !empresa->ValorInformado()) return;
    edCODEMP->SetText(empresa->Valor());
    if (acordo == nullptr || !acordo->ValorInformado()) return;
    edCODACCONV->SetText(acordo->Valor());
    // Comes after both key edits are set, since the record is located by them. The cursor then
    // goes to the description, past the key.
    ContainerFolha->Localiza();
    if (edDESCACCONV->CanFocus()) edDESCACCONV->SetFocus();
}

}  // namespace pm
