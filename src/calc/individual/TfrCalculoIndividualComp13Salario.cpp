/*
 * Runs the individual calculation of the 13th-salary complement by filling in the steps that the
 * shared base frame calls. The key is a year: Ano() divides the yyyymm reference by 100, so 202412
 * gives 2024. PodeEntrarGrid requires the year's 13th salary and sets folhaDeDezembro_, which
 * CalculaNaChave and AfterOnLoadOrExecuteCalculo read afterwards. AntesDeLerGravado clears what is
 * known of the stored complement and AposLerGravado fills it, so the later steps for locking,
 * deletion and the log see the key on the screen.
 */
#include "calc/individual/TfrCalculoIndividualComp13Salario.h"

#include "calc/individual/TConsulta13SalarioIndividual.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TDepPensaoA13MGR.h"
#include "platform/paycontrols/verbas/TVerba13SalMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

#include "calc/individual/RecusaColaborador13.h"
#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/paycontrols/calculo/VerbasPorClasse.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
TfrCalculoIndividualComp13Salario::TfrCalculoIndividualComp13Salario(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner, &DescritorCalculoIndividual("TfrCalculoIndividualComp13Salario")) {
    lbREFFN->SetCaption("Ano:");
    edREFFN->SetTipo(TTipoData::tdAno);
    // The inactive companies are listed on the two keys that confirm the edit. The exit handler
    // does not list them, so leaving the edit by mouse does not bring up the list.
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("complemento de 13º salário");
    };
    edCODEMP->OnExit = Method(this, &TfrCalculoIndividualComp13Salario::edCODEMPExit);
    edCODCOL->OnExit = Method(this, &TfrCalculoIndividualComp13Salario::edCODCOLExit);
}

TfrCalculoIndividualComp13Salario::~TfrCalculoIndividualComp13Salario() = default;

void TfrCalculoIndividualComp13Salario::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnBaseINSS13);
    FCarregou = false;
}

void TfrCalculoIndividualComp13Salario::edCODEMPExit(TObject*) {
    // The check uses the working competence of the host, since the year edit may not be filled
    // yet. A competence of 0 means there is no year to check.
    const int referencia = Host().WP_REFERENCIA();
    if (edCODEMP->GetExitAcima() || !edCODEMP->ValorInformado() || referencia == 0) return;
    // This is information only and nothing is locked here. PodeEntrarGrid asks again with the year
    // typed, and that answer decides whether the screen calculates.
    if (TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(Db(), Empresa(), referencia / 100))
        DlgInfOk(this, "Esta empresa está configurada para o pagamento do complemento do 13º salário na folha normal de "
                       "dezembro.");
}

void TfrCalculoIndividualComp13Salario::edCODCOLExit(TObject*) {
    if (edCODCOL->GetExitAcima() || !edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) return;
    // The check needs company and employee together, which is why both edits were tested above.
    RecusaColaborador13(*this, Db(), Empresa(), Colaborador(), false);
}

bool TfrCalculoIndividualComp13Salario::AbreCalculoGeral(TComponent* owner) {
    TPackages_Padrao_VEK::CarregaForm("TfrCalculoGeralComp13Salario", owner);
    return true;
}

void TfrCalculoIndividualComp13Salario::BeforeGridVerbasEnter(bool& pode) {
    // The base frame may already have refused the entry; the grid then keeps the key it had.
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    ChaveNaGrade();
}

bool TfrCalculoIndividualComp13Salario::PodeEntrarGrid() {
    // Undoes the lock that AfterOnLoadOrExecuteCalculo puts on the grid for a December-payroll
    // company. Without it the grid would stay locked for the next key.
    sgVerbas->setPodeCalcular(true);
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    // Read again on each entry, because the company or the year may have changed, and before the
    // refusal below, so the flag belongs to this key even when the entry is refused.
    folhaDeDezembro_ = TCalculo_Complemento13Salario::PagoNaFolhaDeDezembro(Db(), Empresa(), Ano());
    const TConsulta13SalarioIndividual consulta(Db(), Empresa(), Colaborador());
    // The complement is worked out over the year's 13th salary, so without a stored one the entry
    // is refused at the year edit.
    if (!consulta.Gravado(Referencia()))
        return RecusaEntrada("Não existe 13º salário calculado para esse colaborador/contribuinte, no ano de " +
                                 std::to_string(Ano()),
                             edREFFN);
    // Tells the person but lets the entry go on; the lock comes later from pagoNaFolha_.
    if (consulta.ComplementoPagoNaFolha(Referencia()))
        DlgInfOk(this, "O complemento de 13º salário para esse colaborador/contribuinte foi pago na folha de 12/" +
                           std::to_string(Ano()));
    return true;
}

TCalculo_Complemento13Salario& TfrCalculoIndividualComp13Salario::Calculo() const {
    // The cast is unchecked: the engine behind Motor() must be the complement's, as chosen by the
    // descriptor named in the constructor.
    return static_cast<TCalculo_Complemento13Salario&>(Motor());
}

void TfrCalculoIndividualComp13Salario::AntesDeLerGravado() {
    // Cleared before reading, so a key with nothing stored does not inherit the previous one's
    // payment mark or statement id. AposExcluirCalculo would otherwise exclude a statement of
    // another calculation.
    pagoNaFolha_ = false;
    idDemonstrativo_.clear();
    sgVerbas->FRefCalculo = Referencia();
}

void TfrCalculoIndividualComp13Salario::AposLerGravado(const TCalculoGravado& gravado) {
    TfrPadraoCalculo_Individual::AposLerGravado(gravado);
    const DbValue& pago = gravado.cabecalho.at("BDPAGOFNC13");
    // A null column counts as not paid; only the text TRUE marks the payment.
    pagoNaFolha_ = !pago.IsNull() && pago.AsString() == "TRUE";
    idDemonstrativo_ = gravado.idDemonstrativo;
    FLiquido = gravado.liquido;
}

TDateTime_VEK TfrCalculoIndividualComp13Salario::GetDataDePagamento() {
    return TCalculo_Complemento13Salario::DataDePagamento(Db(), Empresa(), Colaborador(), Ano());
}

TfrPadraoCalc_Individual::TPeriodoCalculo TfrCalculoIndividualComp13Salario::PeriodoDoCalculo() const {
    const std::string ano = std::to_string(Ano());
    // For 2024 the period runs from 01/12/2024 to 31/12/2024. The text is the message for an
    // employee the calculation does not select.
    return {Referencia(), TDateTime_VEK::FromYmd(Ano(), 12, 1), TDateTime_VEK::FromYmd(Ano(), 12, 31),
            "O colaborador " + std::to_string(Colaborador()) + " não faz parte do cálculo do ano " + ano + "."};
}

void TfrCalculoIndividualComp13Salario::PreparaMotor(bool) { Calculo().SetDataPagamento(GetDataDePagamento()); }

// SetDadosLogGrava writes this net value; for a stored complement AposLerGravado sets it instead.
void TfrCalculoIndividualComp13Salario::AposCalculo() { FLiquido = Calculo().GetResultado().liquido; }

// The statement the complement was sent with is excluded after it.
void TfrCalculoIndividualComp13Salario::AposExcluirCalculo() {
    // A complement stored without a statement id has nothing to exclude.
    if (idDemonstrativo_.empty()) return;
    TevtPadraoVEK evento(Db(), this);
    // The exclusion joins the frame's transaction, so it is committed or undone together with the
    // deletion.
    evento.SetTransacao(Transacao());
    evento.SetCodigoEmpresa(Empresa());
    evento.SetCodigoColaborador(Colaborador());
    evento.FMostrarMensagemFechamento = true;
    evento.ExecuteExclusaoRemun(idDemonstrativo_, GetTipoCalculo(), Referencia(), 0);
}

void TfrCalculoIndividualComp13Salario::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + std::to_string(Ano()));
    linhas.push_back("Líquido: " + std::string(Trim(FLiquido.ToString(2))));
}

void TfrCalculoIndividualComp13Salario::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(lbREFFN->Caption() + " " + std::to_string(Ano()));
}

// A stored complement is neither recalculated nor deleted here (the general deletion removes it);
// one paid in the normal payroll, and any of a company that pays it in the December payroll, is
// only shown.
void TfrCalculoIndividualComp13Salario::pFimContabilizacao() { pVerificaContabilizacao(Calculo(), true); }

void TfrCalculoIndividualComp13Salario::AfterOnLoadOrExecuteCalculo() {
    if (FCarregou) {
        spRecalcularFolha->SetEnabled(false);
        spExcluir->SetEnabled(false);
    }
    // The stricter lock comes first and returns: a complement paid in the normal payroll loses its
    // actions as a whole.
    if (pagoNaFolha_ && FCarregou) {
        HabilitaAcoes(false);
        return;
    }
    // Applies with or without a stored complement, and also stops the grid from calculating.
    // PodeEntrarGrid lifts the grid's lock on the next entry.
    if (folhaDeDezembro_) {
        spRecalcularFolha->SetEnabled(false);
        spExcluir->SetEnabled(false);
        sgVerbas->setPodeCalcular(false);
    }
}


void TfrCalculoIndividualComp13Salario::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    constexpr int kVinculos13 = 1;
    // The four managers are created together on the first call, so testing one pointer covers
    // them. Possui takes them over and the class keeps plain pointers.
    if (FDAOMultVinc == nullptr) {
        FDAOMultVinc = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(Db(), this, false));
        FDAO13Sal = Possui(T13SalarioMGR::CreateMgr(Db(), this, false));
        FDAOV13Sal = Possui(TVerba13SalMGR::CreateMgr(Db(), this, false));
        FDAODepPensaoA13 = Possui(TDepPensaoA13MGR::CreateMgr(Db(), this, false));
    }
    // The selections run on each call, so the list follows the current key. This one takes the
    // full reference, while the three below take the year.
    FDAOMultVinc->Select_Calc(Empresa(), Colaborador(), Referencia(), kVinculos13);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FDAOMultVinc));
    FDAO13Sal->Select_Calculo13DoAno(Empresa(), Colaborador(), Ano());
    lista.Add(std::make_shared<TObjetoNaLista<T13SalarioMGR>>(*FDAO13Sal));
    FDAOV13Sal->Select_Calculo(Empresa(), Colaborador(), Ano());
    lista.Add(std::make_shared<TObjetoNaLista<TVerba13SalMGR>>(*FDAOV13Sal));
    FDAODepPensaoA13->Select_Calculo(Empresa(), Colaborador(), Ano());
    lista.Add(std::make_shared<TObjetoNaLista<TDepPensaoA13MGR>>(*FDAODepPensaoA13));
}

}  // namespace pm
