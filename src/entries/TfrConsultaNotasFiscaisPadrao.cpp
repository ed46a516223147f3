/*
 * Shows invoice entries in a grid whose columns, title, manager and deletion rules all come from a
 * descriptor. The constructor turns the descriptor into columns and display rules, and
 * SetDAOFactory calls its factory. FormCreate then opens the list, but only when the owner is the
 * expected key edit with a company filled in. MotivoNaoExclui uses the grid's values to decide
 * whether a row may be deleted.
 */
#include "entries/TfrConsultaNotasFiscaisPadrao.h"

#include <algorithm>

#include "entries/TConsultaNotasFiscais.h"
#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

// Only the descriptor's address is kept, and later methods and the grid handler read through it,
// so the descriptor must outlive the form.
TfrConsultaNotasFiscaisPadrao::TfrConsultaNotasFiscaisPadrao(TComponent* owner, const TDescritorConsultaNF& descritor)
    : TfrConsulta_Padrao_VEK(owner), descritor_(&descritor) {
    SetCaption(descritor.caption);
    fcNotas = Add<TFieldsContainerFolha>("fcNotas");
    for (const auto& [coluna, titulo] : descritor.colunas) {
        TCampoContainer& campo = fcNotas->AddColuna(coluna, titulo);
        if (coluna == "BDCODEMP") campo.SetChave().SetVisivel(false);
        if (coluna == "BDCHAVE") campo.SetChave();
        if (coluna == "BDREFNF") campo.SetCompetencia();
        if (std::find(descritor.decimais4.begin(), descritor.decimais4.end(), coluna) != descritor.decimais4.end())
            campo.SetDecimais(4);
    }
    fcNotas->SetPrivilegioForm(descritor.tela);
    fcNotas->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(descritor.exclui ? TExclusaoConsulta::Registro : TExclusaoConsulta::Nenhuma);
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // A null value, another column or a descriptor without a text for zero leaves the grid's
        // own text unchanged.
        if (valor.IsNull() || !SameIdentifier(coluna, "BDTIPONF") || descritor_->tipoNF.first.empty()) return;
        // Zero takes the first text and everything else the second, so 1 and 2 read alike.
        texto = valor.AsString() == "0" ? descritor_->tipoNF.first : descritor_->tipoNF.second;
    };
}

TDAOFactory* TfrConsultaNotasFiscaisPadrao::SetDAOFactory() {
    dao_ = Possui(descritor_->cria(Servico<DbContext>(), this));
    return dao_;
}

void TfrConsultaNotasFiscaisPadrao::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Only the key edit of the entry screen, whose master is its company edit, says what to list.
    const auto* chave = dynamic_cast<const TEdit_Codigo_Padrao*>(Owner());
    const TForm* tela = chave != nullptr ? chave->ParentForm() : nullptr;
    // Returning here leaves empresa_ at 0 and runs no query.
    if (chave == nullptr || chave->Name() != "edCHAVE" || tela == nullptr || !SameIdentifier(tela->ClassName(), descritor_->tela))
        return;
    // Only the first master is considered; a company edit further down the list is not found.
    const auto masters = chave->MasterEdits();
    const auto* empresa = masters.empty() ? nullptr : dynamic_cast<const TEdit_Codigo_Search_VEK*>(masters.front());
    if (empresa == nullptr || empresa->Name() != "edCODEMP" || !empresa->ValorInformado()) return;
    empresa_ = empresa->ValorInteger();
    std::string titulo = Caption() + " - empresa " + std::to_string(empresa_);
    if (!empresa->Descricao().empty()) titulo += " - " + empresa->Descricao();
    SetCaption(titulo);
    descritor_->abre(*dao_, empresa_);
    RefreshGrid();
}

bool TfrConsultaNotasFiscaisPadrao::EmpresaRetemINSS(int empresa) const {
    return TConsultaNotasFiscais::EmpresaRetemINSS(Servico<DbContext>(), empresa);
}

std::string TfrConsultaNotasFiscaisPadrao::MotivoNaoExclui(int registro) const {
    const DbValue& tipo = grGrid_Padrao_VEK->Valor(registro, "BDTIPOLAN");
    // A null origin is treated as code 0 and judged by the same rule as a stored 0.
    const int codigo = tipo.IsNull() ? 0 : tipo.AsInt32();
    if (!TTipoLancamentoNF::Digitado(codigo))
        return "Este lançamento não pode ser excluído por se tratar de um \"" + NomeTipoLancamentoNF(codigo) + "\".";
    const DbValue& empresa = grGrid_Padrao_VEK->Valor(registro, "BDCODEMP");
    // Reached only by typed entries. The descriptor's flag is tested first, so the company lookup
    // runs only for consults that need it, and a null company skips it.
    if (descritor_->escritaFiscal && !empresa.IsNull() && EmpresaRetemINSS(empresa.AsInt32()))
        return "Esse registro só pode ser excluído na Escrita Fiscal!";
    return {};
}

}  // namespace pm
