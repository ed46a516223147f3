/*
 * Shows stored accruals of one kind, with the kind's columns, titles and row styles taken from a
 * descriptor, so both accrual consults share this code. SetDAOFactory creates the manager, and
 * FormCreate derives the first selection from the employee edit that opened the form, if there is
 * one. Each selection goes through SelectConsulta, which remembers its arguments, queries, redraws
 * and updates the caption. The drawing handlers read the row kind by Linha, where 0 is the month's
 * main line. Deletion checks the posting locks first and afterwards repeats the remembered query.
 */
#include "calc/general/TfrConsultaProvisao_Padrao.h"

#include <algorithm>

#include "calc/general/TfrConsultaFiltroProvisoes.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/verbas/TProvisaoMGR.h"
#include "platform/ui/Cores.h"
#include "platform/vekcontrols/TCampoContainer.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/veklink/THostContext.h"

namespace pm {
namespace {

bool Na(const std::vector<const char*>& colunas, std::string_view coluna) {
    return std::any_of(colunas.begin(), colunas.end(), [&](const char* c) { return SameIdentifier(c, coluna); });
}

// The flag columns hold text: only "TRUE", with blanks around it ignored, counts as set, and null
// is false.
bool Flag(const DbValue& valor) { return !valor.IsNull() && Trim(valor.AsString()) == "TRUE"; }

}  // namespace

TfrConsultaProvisao_Padrao::TfrConsultaProvisao_Padrao(TComponent* owner, const TDescritorProvisao& descritor)
    : TfrConsulta_Padrao_VEK(owner),
      descritor_(descritor),
      consulta_(descritor.consultaProvisao),
      FCor(Clareia(kCorDestaque, 92)) {
    SetCaption(consulta_.titulo);
    spFiltrar = Add<TSpeedButton>("spFiltrar", tbConsulta);
    spFiltrar->SetCaption("Filtrar");
    spFiltrar->SetHint("Filtrar as provisões por empresa, colaborador e competência");
    spFiltrar->OnClick = Method(this, &TfrConsultaProvisao_Padrao::spFiltrarClick);

    // The resource is compared as a std::string so that its characters are compared and not two
    // pointers.
    ContainerProvisao = Add<TFieldsContainerFolha>(descritor.recurso == std::string("frProcessoProvisaoFerias")
                                                       ? "ContainerProvisaoFer"
                                                       : "ContainerProvisao13");
    for (const TColunaConsultaProvisao& c : consulta_.colunas) {
        TCampoContainer& campo = ContainerProvisao->AddColuna(c.coluna, c.titulo);
        campo.SetVisivel(c.visivel);
        if (Na(consulta_.chave, c.coluna)) campo.SetChave();
        if (SameIdentifier(c.coluna, consulta_.colunaCompetencia)) campo.SetCompetencia();
    }
    // rights of the run the consult serves
    ContainerProvisao->SetPrivilegioForm(std::string("T") + descritor.recurso);
    ContainerProvisao->SetGrid(grGrid_Padrao_VEK);
    // The handler reads provisao_ when a deletion happens, not now: the member may still be null
    // here, as SetDAOFactory is what fills it.
    ContainerProvisao->BeforeDelete = [this](TObject*) { provisao_->DeleteApuracao(); };
    grGrid_Padrao_VEK->OnMostraDado = Method(this, &TfrConsultaProvisao_Padrao::grGrid_Padrao_VEKMostraDado);
    grGrid_Padrao_VEK->OnDrawCell = [this](TObject*, int col, int row, TCellStyle& estilo) { DesenhaCelula(col, row, estilo); };
    // Starts with deletion of one record at a time; SetRegistrosFiltrados widens it after the
    // filter is used.
    SetExclusao(TExclusaoConsulta::Registro);
}

TDAOFactory* TfrConsultaProvisao_Padrao::SetDAOFactory() {
    provisao_ = Possui(descritor_.manager(Servico<DbContext>(), this));
    return provisao_;
}

TfrConsultaProvisao_Padrao::TCodigos TfrConsultaProvisao_Padrao::Codigos(const TEdit_Codigo_Search_VEK* edit) {
    if (edit == nullptr) return {};
    // A multiple-selection edit gives its registered codes, possibly none. A plain edit gives one
    // code, or none when nothing is typed, since an empty result means "all" to SelectConsulta and
    // a code 0 would not.
    if (edit->MultiSelecao()) {
        TCodigos codigos;
        for (int codigo : edit->SelecaoCadastrada()) codigos.push_back(codigo);
        return codigos;
    }
    if (!edit->ValorInformado()) return {};
    return {edit->ValorInteger()};
}

TEdit_Codigo_Search_VEK* TfrConsultaProvisao_Padrao::EditColaboradorOrigem() const {
    auto* colaborador = dynamic_cast<TEdit_Codigo_Search_VEK*>(Owner());
    // The owner counts as the run's employee edit only if it has a company edit among its masters.
    // This keeps a consult opened from some other search edit from being narrowed by it.
    return colaborador != nullptr && EditEmpresaDe(colaborador) != nullptr ? colaborador : nullptr;
}

TEdit_Codigo_Search_VEK* TfrConsultaProvisao_Padrao::EditEmpresaOrigem() const {
    TEdit_Codigo_Search_VEK* colaborador = EditColaboradorOrigem();
    return colaborador != nullptr ? EditEmpresaDe(colaborador) : nullptr;
}

TEdit_Codigo_Search_VEK* TfrConsultaProvisao_Padrao::EditEmpresaDe(const TEdit_Codigo_Search_VEK* colaborador) {
    for (TEdit_Codigo_Padrao* mestre : colaborador->MasterEdits())
        if (auto* empresa = dynamic_cast<TEdit_Codigo_Search_VEK*>(mestre); empresa && SameIdentifier(empresa->ColunaCodigo(), "BDCODEMP"))
            return empresa;
    return nullptr;
}

void TfrConsultaProvisao_Padrao::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    FMostraEmp = FMostraCol = true;
    TCodigos empresas, colaboradores;
    if (TEdit_Codigo_Search_VEK* colaborador = EditColaboradorOrigem()) {
        empresas = Codigos(EditEmpresaOrigem());
        colaboradores = Codigos(colaborador);
        // Columns are hidden only when exactly one code is given, since they would repeat the same
        // value on each row. With none or two companies they stay visible.
        if (empresas.size() == 1) {
            ContainerProvisao->Campo("BDCODEMP")->SetVisivel(false);
            ContainerProvisao->Campo("BDNOMEMP")->SetVisivel(false);
            FMostraEmp = false;
        }
        if (colaboradores.size() == 1) {
            ContainerProvisao->Campo("BDCODCOL")->SetVisivel(false);
            ContainerProvisao->Campo("BDNOMCOL")->SetVisivel(false);
            FMostraCol = false;
        }
    }
    // Competence 0 lists all months. Without an origin edit both code lists are empty too, so
    // nothing is filtered.
    SelectConsulta(empresas, colaboradores, 0);
}

void TfrConsultaProvisao_Padrao::SelectConsulta(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) {
    // Kept so that ExclusaoGravada can run the same query again after a deletion.
    empresas_ = empresas;
    colaboradores_ = colaboradores;
    competencia_ = competencia;
    provisao_->SelectConsulta(empresas, colaboradores, competencia);
    RefreshGrid();
    AtualizaCaption();
}

void TfrConsultaProvisao_Padrao::SetRegistrosFiltrados() { SetExclusao(TExclusaoConsulta::Todos); }

void TfrConsultaProvisao_Padrao::AtualizaCaption() {
    // With no rows there is no record to read names from, so the descriptor's text for an empty
    // list is used and the method ends here.
    if (provisao_->IsEmpty()) {
        SetCaption(consulta_.semLinhas);
        return;
    }
    provisao_->First();
    const std::string empresa = CaptionPart(provisao_->FN("BDCODEMP").AsString(), provisao_->FN("BDNOMEMP").AsString());
    if (FMostraCol)
        SetCaption(consulta_.daEmpresa + empresa);
    else if (FMostraEmp)
        SetCaption(consulta_.titulo);
    else
        SetCaption(consulta_.doColaborador +
                   CaptionPart(provisao_->FN("BDCODCOL").AsString(), provisao_->FN("BDNOMCOL").AsString()) +
                   ", da empresa " + empresa);
}

int TfrConsultaProvisao_Padrao::Linha(int registro) const {
    const DbValue& linha = grGrid_Padrao_VEK->Valor(registro, consulta_.colunaLinha);
    // A null kind is treated as 0, so such a row is shown as a month's main line.
    return linha.IsNull() ? 0 : linha.AsInt32();
}

// What each line kind shows: the bases on the month's own line only, the lines under it indented
// without their competence, the cost centre's name, and the kind's text.
void TfrConsultaProvisao_Padrao::grGrid_Padrao_VEKMostraDado(TObject*, const std::string& coluna, const DbValue& valor,
                                                             std::string& texto) {
    const int registro = grGrid_Padrao_VEK->RegistroEmExibicao();
    if (registro < 0) return;
    const int linha = Linha(registro);
    const bool competencia = SameIdentifier(coluna, consulta_.colunaCompetencia);
    if (SameIdentifier(coluna, consulta_.colunaLinha)) texto = consulta_.descricaoLinha(linha);
    // The tests below work in sequence on the same text: clear, indent, name the cost centre, and
    // finally restore the competence. Changing their order changes the result.
    if (linha != 0 && Na(consulta_.soNaLinhaPrincipal, coluna)) texto.clear();
    // Rows of the indented kinds lose their competence, and their other non-empty texts move two
    // spaces to the right.
    if (consulta_.recuadas.count(linha)) {
        if (competencia)
            texto.clear();
        else if (!texto.empty())
            texto = "  " + texto;
    }
    if (linha == 0 && SameIdentifier(coluna, "BDNOMETOM")) {
        // With the cost centre plan in use, a name already present is kept. A blank one is filled
        // from BDNOMCTA when the order column is non-zero, and from BDNOMEMP when it is null or 0.
        if (Flag(grGrid_Padrao_VEK->Valor(registro, "BDPLANOCC"))) {
            if (Trim(texto).empty()) {
                const DbValue& ordem = grGrid_Padrao_VEK->Valor(registro, consulta_.colunaOrdemCentro);
                texto = grGrid_Padrao_VEK->Valor(registro, !ordem.IsNull() && ordem.AsInt64() != 0 ? "BDNOMCTA" : "BDNOMEMP").AsString();
            }
        } else if (Flag(grGrid_Padrao_VEK->Valor(registro, consulta_.colunaPorTomador))) {
            texto = "Geral";
        }
    }
    // Must stay last: the highlighted kind shows its competence even if the steps above cleared
    // the text, so it is built again from the stored value.
    if (linha == consulta_.destaque && competencia && !valor.IsNull())
        texto = TReferencia_VEK(valor.AsInt32()).GetParseToStr(FmtMonthYear);
}

// The months alternate between the grid's colour and a light tint, the total a shade apart from its
// row; the balance in bold, the payments in italic, a termination's payment in red.
void TfrConsultaProvisao_Padrao::DesenhaCelula(int col, int row, TCellStyle& estilo) const {
    if (estilo.fixed) return;
    const int registro = grGrid_Padrao_VEK->RegistroDaLinha(row);
    if (registro < 0) return;
    const std::string coluna = grGrid_Padrao_VEK->ColunaDaCelula(col);
    const int linha = Linha(registro);
    // Selected cells keep the grid's selection colours, without tint or font style from this
    // block.
    if (!estilo.selected) {
        const DbValue& competencia = grGrid_Padrao_VEK->Valor(registro, consulta_.colunaCompetencia);
        // The parity of the competence picks the tint: 202404 is even and gets FCor, 202405 is odd
        // and keeps the grid's colour. Rows of one month share the value and so the tint; a null
        // competence counts as odd.
        const bool par = !competencia.IsNull() && competencia.AsInt32() % 2 == 0;
        const bool total = SameIdentifier(coluna, consulta_.colunaTotal);
        if (par)
            estilo.background = total ? Clareia(kCorDestaque, 87) : FCor;
        else if (total)
            estilo.background = Clareia(kCorDestaque, 94);
        estilo.bold = consulta_.negrito.count(linha) > 0;
        estilo.italic = consulta_.italico.count(linha) > 0;
        if (consulta_.vermelhoNaRescisao.count(linha) && Flag(grGrid_Padrao_VEK->Valor(registro, consulta_.colunaRescisao)))
            estilo.fontColor = clRed;
    }
    // Outside the selection test and after it, so the highlighted kind is red and italic even when
    // selected, overriding the styles set above.
    if (linha == consulta_.destaque) {
        estilo.fontColor = clRed;
        estilo.italic = true;
    }
}

std::string TfrConsultaProvisao_Padrao::MotivoNaoExclui(int registro) const {
    const DbValue& empresa = grGrid_Padrao_VEK->Valor(registro, "BDCODEMP");
    const DbValue& competencia = grGrid_Padrao_VEK->Valor(registro, consulta_.colunaCompetencia);
    if (empresa.IsNull() || competencia.IsNull()) return {};
    // The lock is checked for the row's own company and month, under the resource of the accrual
    // run and the current user. The descriptor's message is returned when locked, and an empty
    // text when not.
    const bool bloqueado = TemBloqueioContabil_E_Lancamentos(Servico<DbContext>(), empresa.AsInt32(), competencia.AsInt32(),
                                                             descritor_.recurso, Host().Usuario().codigo);
    return bloqueado ? consulta_.bloqueio : std::string();
}

// The deletion took every line of the employee's month: the list again as it is stored.
void TfrConsultaProvisao_Padrao::ExclusaoGravada() { provisao_->SelectConsulta(empresas_, colaboradores_, competencia_); }

void TfrConsultaProvisao_Padrao::spFiltrarClick(TObject*) {
    std::string titulo = Caption();
    // Removes the eight letters of "Consulta" from the current caption: "Consulta provisões de
    // férias" leaves " provisões de férias", and the trimmed rest makes "Filtro de provisões de
    // férias".
    if (const size_t onde = titulo.find("Consulta"); onde != std::string::npos) titulo.erase(onde, 8);
    // The consult must be the owner, because the filter finds the form to update by casting its
    // Owner.
    auto* filtro = Create<TfrConsultaFiltroProvisoes>(this);
    filtro->SetCaption("Filtro de " + std::string(Trim(titulo)));
    filtro->SetOrigem(EditEmpresaOrigem(), EditColaboradorOrigem());
    // Disabled until the filter is confirmed or closed, which keeps the list from being changed or
    // a second filter opened meanwhile.
    SetEnabled(false);
    filtro->Show();
}

}  // namespace pm
