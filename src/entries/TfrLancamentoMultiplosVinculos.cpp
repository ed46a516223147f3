/*
 * Edits the monthly entries of what an employee's other links collected, on top of a base form
 * that receives the controls through Liga and calls for the answers specific to employees. One
 * manager holds the record on screen and a second answers lookups. The type of calculation, normal
 * payroll or 13th salary, decides which categories are accepted, whether the figures are copied to
 * the 13th's columns and whether automatic entries are looked for. An entry requested by another
 * form is kept by SetListaObj and opened by FormShow.
 */
#include "entries/TfrLancamentoMultiplosVinculos.h"

#include <algorithm>
#include <utility>

#include "platform/db/DbContext.h"
#include "platform/screens/paycontrols/TDadosInconsMV.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/Dialogs.h"

namespace pm {

namespace {

// The columns where the 13th salary's calculations and consults read the other links' figures,
// beside the entry's own.
constexpr std::pair<const char*, const char*> kColunas13[] = {{"BDBASEINSSNCOL", "BDBASEINSS13COL"},
                                                              {"BDVALORINSSNCOL", "BDVALORINSS13COL"},
                                                              {"BDBASEIRRFNCOL", "BDBASEIRRF13COL"},
                                                              {"BDVALORIRRFNCOL", "BDVALORIRRF13COL"}};

}  // namespace

TfrLancamentoMultiplosVinculos::TfrLancamentoMultiplosVinculos(TComponent* owner) : TfrLancamentoMultiplosVinculosPadrao(owner) {
    SetCaption("Lançamento mensal para múltiplos vínculos (colaborador/contribuinte)");

    fcMultVinc = Add<TFieldsContainerFolha>("fcMultVinc");
    Campo(*fcMultVinc, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*fcMultVinc, "BDCODCOL", lbCODCOL, "* Colaborador:", edCODCOL, "edCODCOL").SetChave().SetObrigatorio();
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    Campo(*fcMultVinc, "BDCODMV", lbCODMV, "Código:", edCODMV, "edCODMV").SetChave().SetNovoCodigo();
    edCODMV->SetMaxLength(4);
    Campo(*fcMultVinc, "BDREFCOL", lbREFCOL, "* Competência inicial:", edREFCOL, "edREFCOL").SetObrigatorio().SetCompetencia();
    Campo(*fcMultVinc, "BDREFFIM", lbREFFIM, "Competência final:", edREFFIM, "edREFFIM").SetCompetencia();
    Campo(*fcMultVinc, "BDTIPOCALC", lbTIPOCALC, "Tipo de cálculo:", cbTIPOCALC, "cbTIPOCALC");
    cbTIPOCALC->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* tipo : {"Folha normal", "13º salário"}) cbTIPOCALC->Items().Add(tipo);

    gbResponsavel = Add<TGroupBox>("gbResponsavel");
    gbResponsavel->SetCaption("Responsável pelo recolhimento efetuado anteriormente");
    CriaResponsavel(*fcMultVinc, gbResponsavel,
                    {TTipoDocumento::Cnpj, TTipoDocumento::Cpf, TTipoDocumento::Cei, TTipoDocumento::Caepf});

    gbBases = Add<TGroupBox>("gbBases");
    gbBases->SetCaption("Bases/valores");
    Campo(*fcMultVinc, "BDBASEINSSNCOL", lbBASEINSSNCOL, "Base INSS:", edBASEINSSNCOL, "edBASEINSSNCOL", gbBases);
    Campo(*fcMultVinc, "BDVALORINSSNCOL", lbVALORINSSNCOL, "Valor INSS:", edVALORINSSNCOL, "edVALORINSSNCOL", gbBases);
    Campo(*fcMultVinc, "BDBASEIRRFNCOL", lbBASEIRRFNCOL, "Base IRRF:", edBASEIRRFNCOL, "edBASEIRRFNCOL", gbBases);
    Campo(*fcMultVinc, "BDVALORIRRFNCOL", lbVALORIRRFNCOL, "Valor IRRF:", edVALORIRRFNCOL, "edVALORIRRFNCOL", gbBases);
    for (auto* edit : {edBASEINSSNCOL, edVALORINSSNCOL, edBASEIRRFNCOL, edVALORIRRFNCOL}) Dinheiro(*edit);
    // The 13th's columns join the container without a control and start as null;
    // AplicaNulosProprios gives them their real value.
    for (const auto& [coluna, coluna13] : kColunas13) fcMultVinc->Add(coluna13, nullptr).SetValorFixo(DbValue());

    CriaCamposVinculo(*fcMultVinc);
    // Liga receives the pointers as they are now, so every control named here must be built before
    // this call.
    Liga(Campos{.container = fcMultVinc,
                .empresa = edCODEMP,
                .trabalhador = edCODCOL,
                .codigo = edCODMV,
                .inicial = edREFCOL,
                .final = edREFFIM,
                .lbBaseInss = lbBASEINSSNCOL,
                .baseInss = edBASEINSSNCOL,
                .lbValorInss = lbVALORINSSNCOL,
                .valorInss = edVALORINSSNCOL});
}

void TfrLancamentoMultiplosVinculos::FormCreate() {
    TfrLancamentoMultiplosVinculosPadrao::FormCreate();
    DbContext& db = Servico<DbContext>();
    entradas_ = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(db, this, true));
    SetFieldsContainer(*entradas_, *fcMultVinc);
    fcMultVinc->SetSearchWithOwner("TfrConsultaMultiplosVinculos", edCODMV);
    // Lookups go through this second manager, so that their selects do not move entradas_ off the
    // record being edited.
    auxiliar_ = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(db, this, false));
}

void TfrLancamentoMultiplosVinculos::FormShow() {
    TfrLancamentoMultiplosVinculosPadrao::FormShow();
    if (entradaPedida_) {
        // As a person would: the company, the employee and the entry's code, each left forwards.
        const std::array<int, 3> codigos = *entradaPedida_;
        // Copied and then cleared before the typing, so a later showing of the form starts on the
        // session's company and does not reopen this entry.
        entradaPedida_.reset();
        TEdit_Codigo_Padrao* edits[] = {edCODEMP, edCODCOL, edCODMV};
        for (size_t i = 0; i < codigos.size(); ++i) {
            // The order matters: the employee is searched within the company, and the code
            // completes the key. The Tab after each one leaves the field as a keyboard user would.
            edits[i]->UserType(std::to_string(codigos[i]));
            edits[i]->UserKey(VK_TAB);
        }
    } else {
        IniciaEmpresaDaSessao(*edCODEMP);
    }
}

void TfrLancamentoMultiplosVinculos::SetListaObj(const TListaObj& lista) {
    TfrLancamentoMultiplosVinculosPadrao::SetListaObj(lista);
    // Only a list of exactly one object of the expected class counts as a request; anything else
    // leaves the form to start normally. The codes are just stored here, in the order FormShow
    // types them.
    if (lista.Count() != 1) return;
    if (const auto* dados = lista.As<TDadosInconsMV>(0)) entradaPedida_ = {dados->FCodEmp, dados->FCodCol, dados->FCodMV};
}

void TfrLancamentoMultiplosVinculos::AdicionaGerenciador(TListaObj& lista) {
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*entradas_));
}

// No value means that the company or the employee is still missing, which the caller can tell
// apart from a count.
std::optional<int> TfrLancamentoMultiplosVinculos::Ocorrencia() {
    if (!edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return std::nullopt;
    return auxiliar_->OcorrenciaAte(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), Inicial());
}

// Without a company there is no ceiling to look up, and the answer is a zero amount.
Currency TfrLancamentoMultiplosVinculos::GetBaseTeto(int empresa, int competencia) {
    if (empresa <= 0) return Currency();
    return auxiliar_->GetBaseTeto(empresa, competencia);
}

// Returns the control to mend, or null when the entry is accepted. With no category chosen there
// is nothing to check, and neither test runs.
TWinControl* TfrLancamentoMultiplosVinculos::ValidaCategoria() {
    const int indice = cbCATEGORIAESOCIAL->ItemIndex();
    if (indice < 0) return nullptr;
    TWinControl* recusa = nullptr;
    // The categories accepted for a 13th salary come first in the list, so a position from
    // kCategorias13 on is refused.
    if (cbTIPOCALC->ItemIndex() == 1 && indice >= kCategorias13) {
        DlgWarOk(this, kMsgCategoria13);
        recusa = cbCATEGORIAESOCIAL;
    }
    // Duplicates are sought only while inserting: an entry being changed would otherwise find
    // itself.
    if (edCODEMP->ValorInformado() && edCODCOL->ValorInformado() && Inicial() != 0 &&
        fcMultVinc->Estado() == TEstadoRegistro::Inclusao) {
        const DbValue categoria = fcMultVinc->Campo("BDCATEGORIAESOCIAL")->Valor();
        // An entry with no type chosen has index -1, which max turns into 0, the normal payroll.
        // AplicaNulosProprios stores the same default, so the search matches what will be saved.
        const std::vector<int> duplicados =
            auxiliar_->CodigosDuplicados(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), std::max(cbTIPOCALC->ItemIndex(), 0),
                                         categoria.AsInt32(), Inicial(), edCNPJRESP->Digitos());
        // Both refusals can happen together: each shows its message, and the focus goes to the
        // code, as the later one replaces the category.
        if (!duplicados.empty()) {
            DlgWarOk(this, kMsgDuplicado);
            recusa = edCODMV;
        }
    }
    Foca(recusa);
    return recusa;
}

void TfrLancamentoMultiplosVinculos::AplicaNulosProprios() {
    // An entry saved without a kind is the normal payroll's.
    if (cbTIPOCALC->ItemIndex() < 0) cbTIPOCALC->SetItemIndex(0);
    // A 13th salary's figures go also where its calculations read them.
    const bool decimoTerceiro = cbTIPOCALC->ItemIndex() == 1;
    // For a 13th salary, a base of 1000 in BDBASEINSSNCOL is repeated in BDBASEINSS13COL. For the
    // normal payroll the second column gets null, which also clears it when a stored 13th entry
    // changes type.
    for (const auto& [coluna, coluna13] : kColunas13) {
        const DbValue valor = fcMultVinc->Campo(coluna)->Valor();
        fcMultVinc->Campo(coluna13)->SetValorFixo(decimoTerceiro ? valor : DbValue());
    }
}

// Tells whether automatic entries exist for the employee in the period, remembering the last
// answer so that repeated calls with the same fields do not query again.
bool TfrLancamentoMultiplosVinculos::ConsultaMVAut() {
    const int empresa = Codigo(*edCODEMP);
    const int colaborador = Codigo(*edCODCOL);
    const int inicial = Inicial();
    const int final = Final();
    // The automation writes the normal payroll's entries; those of the 13th salary stay typed here.
    const bool decimoTerceiro = cbTIPOCALC->ItemIndex() == 1;
    // The dots keep the numbers apart: company 1 with employee 25 gives 1.25, company 12 with
    // employee 5 gives 12.5. The suffix .13 makes a change of type count as a new key.
    const std::string chave = std::to_string(empresa) + "." + std::to_string(colaborador) + "." + std::to_string(inicial) +
                              "." + std::to_string(final) + (decimoTerceiro ? ".13" : "");
    if (chave != chaveMVAut_) {
        chaveMVAut_ = chave;
        // The tests before the query stop it for a 13th salary or an incomplete key, and that
        // false is remembered too. The final competence is not among them, so it may still be
        // blank.
        temMVAut_ = !decimoTerceiro && empresa > 0 && colaborador > 0 && inicial > 0 &&
                    MVAut().Select_ColCon(empresa, colaborador, inicial, final);
    }
    return temMVAut_;
}

}  // namespace pm
