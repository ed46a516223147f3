/*
 * Gives the band screens of the income tax tables their shared grid behaviour: numbers shown with
 * fixed decimals and deletion of the selected band with an audit entry. The menu item and the keys
 * both lead to ppiExcluiGridCadClick, which checks the selection and the permission, asks for
 * confirmation, and gathers the audit lines from the grid before it deletes. The derived screen
 * supplies the container of the typed band, whose permissions and key values decide whether
 * deletion may go on and whether the fields are cleared afterwards.
 */
#include "frame/tables/TfrCadFaixasIr_Padrao.h"

#include <exception>

#include "platform/core/TReferencia_VEK.h"
#include "platform/core/DecimalText.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/vekcontrols/TCampoContainer.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/UnitOfWork.h"

namespace pm {

namespace {

constexpr const char* kSemRegistros = "Não há registros para serem excluídos !";
constexpr const char* kConfirmaExclusao = "Confirma a exclusão desse registro ?";

// Decimals of an audit line by the column's number type: money (four decimals), indexes (six).
int DecimaisDoTipo(DbValue::Kind kind) { return kind == DbValue::Kind::Currency ? 4 : 6; }

}  // namespace

std::string FormataNumero(const DbValue& valor, int decimais) {
    switch (valor.GetKind()) {
        case DbValue::Kind::Null: return {};
        case DbValue::Kind::Integer:
        case DbValue::Kind::Currency:
        case DbValue::Kind::Decimal: {
            const DbDecimal numero = valor.AsDecimal();
            // The scale is negated because FormatDecimal takes it with the opposite sign to
            // DbDecimal. A value of 0.075 with six decimals becomes "0,075000".
            return FormatDecimal(numero.raw, -numero.scale, decimais);
        }
        default: return valor.AsString();
    }
}

TfrCadFaixasIr_Padrao::TfrCadFaixasIr_Padrao(TComponent* owner) : TfrDigitacao_Padrao_Grid_VEK(owner) {
    LogEvent = Create<TLogEvent>(this, std::string(), taProcesso);
    pmGridCad = Create<TPopupMenu>(this);
    pmGridCad->SetName("pmGridCad");
    ppiExcluiGridCad = Create<TMenuItem>(this);
    ppiExcluiGridCad->SetName("ppiExcluiGridCad");
    ppiExcluiGridCad->SetCaption("Exclui registro selecionado");
    ppiExcluiGridCad->OnClick = Method(this, &TfrCadFaixasIr_Padrao::ppiExcluiGridCadClick);
    pmGridCad->Items()->Add(ppiExcluiGridCad);
    grGridCad->SetTitulo(" Faixas");
    grGridCad->SetPopupMenu(pmGridCad);
    grGridCad->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        MostraDado(coluna, valor, texto);
    };
}

void TfrCadFaixasIr_Padrao::MostraDado(const std::string& coluna, const DbValue& valor, std::string& texto) const {
    // Columns not listed keep the text the grid already made. A listed column holding the integer
    // 1 shows "1,000000", and a null shows blank.
    for (const auto& indice : colunasIndice_)
        if (SameIdentifier(indice, coluna)) texto = FormataNumero(valor, 6);
}

// One line per grid column: its title (or field name) and the value of the record as stored.
std::vector<std::string> TfrCadFaixasIr_Padrao::LinhasDoRegistro(int registro) const {
    std::vector<std::string> linhas;
    for (const auto& coluna : grGridCad->Colunas()) {
        if (!coluna.visivel) continue;
        const DbValue& valor = grGridCad->Valor(registro, coluna.coluna);
        std::string texto;
        if (valor.IsNull()) {
            texto.clear();
        } else if (coluna.competencia) {
            // Stored as a number such as 202601, the competence is logged as 01/2026.
            texto = TReferencia_VEK(valor.AsInt64()).GetParseToStr(FmtMonthYear);
        } else if (valor.GetKind() == DbValue::Kind::Currency || valor.GetKind() == DbValue::Kind::Decimal) {
            texto = FormataNumero(valor, DecimaisDoTipo(valor.GetKind()));
        } else {
            texto = valor.AsString();
        }
        // Blank values leave no line, and a column without a title is logged under its field name.
        if (!texto.empty()) linhas.push_back((coluna.titulo.empty() ? coluna.coluna : coluna.titulo) + ": " + texto);
    }
    return linhas;
}

void TfrCadFaixasIr_Padrao::ppiExcluiGridCadClick(TObject*) {
    const int registro = grGridCad->RegistroAtual();
    TDAOFactory* grade = GridDAO();
    // A negative index means no row is selected, and the dataset must be open because the deletion
    // moves through it.
    if (registro < 0 || grade == nullptr || !grade->Active()) {
        DlgWarOk(this, kSemRegistros);
        return;
    }
    TFieldsContainer& faixas = ContainerFaixas();
    if (!faixas.Permissoes().Exclui()) {
        DlgWarOk(this, "Usuário sem permissão para excluir registros nesta tela!");
        return;
    }
    if (MessageDlgVEK(this, kConfirmaExclusao, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes)
        return;
    // The lines are read before the deletion, while the grid still holds the row.
    std::vector<std::string> linhas = LinhasDoRegistro(registro);
    // A record whose visible columns are all blank still gets one line in the audit entry.
    if (linhas.empty()) linhas.push_back("Registro excluído!");

    // The band and its audit entry land together.
    LogEvent->InicializaVariaveis(true);
    LogEvent->SetTipoAcao(taExclusao);
    LogEvent->SetTipoImpressao(-1);
    LogEvent->SetTabela(grade->TableName());
    // Key columns missing from the grid are skipped, since their values are read from its cells.
    for (const auto& chave : grade->GetPKColumns())
        if (grGridCad->TemColuna(chave)) LogEvent->SetDadosPrincipais(chave, grGridCad->Valor(registro, chave));
    LogEvent->AddAcao(linhas);
    // True only when the fields are editing the very row being deleted, with every key equal. It
    // is worked out before the grid is refreshed, as the row index then no longer points to this
    // band.
    bool carregada = faixas.Estado() == TEstadoRegistro::Alteracao;
    for (const TCampoContainer* chave : faixas.Chaves())
        carregada = carregada && chave->Valor().SameAs(grGridCad->Valor(registro, chave->Coluna()));
    try {
        UnitOfWork exclusao(*grade);
        grade->First();
        // Brings the dataset to the grid's row by counting from the first: row 2 takes two steps.
        // This relies on both having the same order.
        for (int i = 0; i < registro && !grade->Eof(); ++i) grade->Next();
        grade->Delete(true, false);
        ExecutaLogAuditoria(*grade, {LogEvent->ComandoLogger()});
        // Reached only when both the deletion and the audit command ran without an exception.
        exclusao.Commit();
    } catch (const std::exception& erro) {
        LogEvent->ClearAcao();
        MessageDlgVEK(this, std::string("O registro não foi excluído: ") + erro.what(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        // The dataset was moved and perhaps changed before the failure, so the grid is loaded
        // again.
        AtualizaGrid();
        return;
    }
    LogEvent->ClearAcao();
    // The band shown in the fields is gone: the fields are ready for the next one.
    if (carregada) faixas.Novo();
    AtualizaGrid();
}

void TfrCadFaixasIr_Padrao::FormKeyDown(uint16_t& key, TShiftState shift) {
    if (FocusedControl() == grGridCad && shift.Empty() && (key == VK_DELETE || key == VK_F3)) {
        // Clearing the key and returning early keeps the base form from acting on the same key
        // press. With Shift, Ctrl or Alt held, or with the focus elsewhere, the key goes on to the
        // base form.
        key = 0;
        ppiExcluiGridCadClick(grGridCad);
        return;
    }
    TfrDigitacao_Padrao_Grid_VEK::FormKeyDown(key, shift);
}

}  // namespace pm
