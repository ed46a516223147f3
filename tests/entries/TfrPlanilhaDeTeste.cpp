/*
 * Builds a worksheet form for tests in one of three variants, fixed by the constructor's planilha
 * argument. The variant decides the class name the form reports, the consult class that F9 in the
 * date field opens, and the objects handed to that consult. AbertaPeloCalculo runs after
 * construction: it raises the flag ChamaConsulta passes on and, for the normal variant, creates
 * the period edits that ChamaConsulta later looks for.
 */
#include "entries/TfrPlanilhaDeTeste.h"

#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm::test {

TfrPlanilhaDeTeste::TfrPlanilhaDeTeste(TComponent* owner, Planilha planilha) : TfrSimples_VEK(owner), planilha_(planilha) {
    lbCODEMP = Add<TLabel>("lbCODEMP");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisa("VW_TEMPRESAS_REF", "BDCODEMP", "BDNOMEMP");
    lbCODCOL = Add<TLabel>("lbCODCOL");
    edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetMasterEdit(edCODEMP);
    edDATALANC = Add<TEdit_Date_Padrao_VEK>("edDATALANC");
    edDATALANC->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        // A bare F9 opens the consult; with Shift, Ctrl or Alt held the key passes through
        // unchanged. Zeroing key marks it as handled, as VCL key handlers do.
        if (key != VK_F9 || !shift.Empty()) return;
        key = 0;
        ChamaConsulta();
    };
    // In the other two variants edCODTCA stays null, so a test must not touch it there.
    if (planilha == Planilha::FolhaAvulsa) {
        edCODTCA = Add<TEdit_Codigo_Search_VEK>("edCODTCA");
        edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
        edCODTCA->OnExit = [this](TObject*) { ++saidasTipo; };
    }
    edCODVERBA = Add<TEdit_Codigo_Search_VEK>("edCODVERBA");
    edCODVERBA->SetPesquisa("KPX_BASE_TVERBAS", "BDCODVER", "BDDESCVER");
    edREFLANC = Add<TEdit_Numerico_Padrao_VEK>("edREFLANC");
    edVALLANC = Add<TEdit_Numerico_Padrao_VEK>("edVALLANC");
    chamadaPeloCalculo = Create<TCompParamBoolean>(this, false);
}

std::string TfrPlanilhaDeTeste::ClassName() const {
    switch (planilha_) {
        case Planilha::Normal: return "TfrProcessoPlanilhaLancamentos";
        case Planilha::FolhaAvulsa: return "TfrProcessoPlanilhaLancamentosFA";
        case Planilha::AdiantamentoSalarial: return "TfrProcessoPlanilhaLancamentosAdSal";
    }
    return {};
}

const char* TfrPlanilhaDeTeste::ClasseConsulta() const {
    switch (planilha_) {
        case Planilha::Normal: return "TfrConsultaPlanLanc";
        case Planilha::FolhaAvulsa: return "TfrConsultaPlanLancFA";
        case Planilha::AdiantamentoSalarial: return "TfrConsultaPlanLancAdSal";
    }
    return "";
}

void TfrPlanilhaDeTeste::AbertaPeloCalculo(const std::string& inicio, const std::string& fim) {
    chamadaPeloCalculo->SetValor(true);
    edCODEMP->SetEnabled(false);
    lbCODEMP->SetEnabled(false);
    edCODCOL->SetEnabled(false);
    lbCODCOL->SetEnabled(false);
    // The other variants leave both period edits null, which ChamaConsulta reads as "no period to
    // pass".
    if (planilha_ != Planilha::Normal) return;
    edDATAINI = Create<TEdit_Date_Padrao_VEK>(this);
    edDATAINI->SetText(inicio);
    edDATAFIM = Create<TEdit_Date_Padrao_VEK>(this);
    edDATAFIM->SetText(fim);
}

void TfrPlanilhaDeTeste::ChamaConsulta() {
    if (planilha_ == Planilha::FolhaAvulsa) {
        TPackages_Padrao_VEK::CarregaForm(ClasseConsulta(), edCODCOL);
        return;
    }
    TListaObj lista{edCODEMP, edCODCOL, chamadaPeloCalculo};
    // Both edits are created together, so testing one covers the pair. The end date goes into the
    // list before the start date.
    if (edDATAFIM != nullptr) {
        lista.Add(edDATAFIM);
        lista.Add(edDATAINI);
    }
    TPackages_Padrao_VEK::CarregaFormParamsObj(ClasseConsulta(), edCODCOL, lista);
}

}  // namespace pm::test
