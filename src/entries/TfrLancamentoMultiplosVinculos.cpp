#include "entries/TfrLancamentoMultiplosVinculos.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/forms/TDadosInconsMV.h"
#include "platform/paycontrols/forms/TObjetoNaLista.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/veklink/THostContext.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"

namespace pm {

namespace {

constexpr const char* kVazio = "  .   .   /    -  ";

std::string Competencia(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

void Foca(TWinControl* campo) {
    if (campo != nullptr && campo->CanFocus()) campo->SetFocus();
}

int Codigo(const TEdit_Codigo_Padrao& edit) { return edit.ValorInformado() ? edit.ValorInteger() : 0; }

}  // namespace

TfrLancamentoMultiplosVinculos::TfrLancamentoMultiplosVinculos(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Lançamento mensal para múltiplos vínculos (colaborador/contribuinte)");
    spVincular = Add<TSpeedButton>("spVincular", tbPadrao);
    spVincular->SetCaption("Vincular");
    spVincular->SetHint("Cadastro vinculado ao lançamento para múltiplos vínculos");
    spVincular->SetAllowAllUp(true);
    spVincular->OnClick = Method(this, &TfrLancamentoMultiplosVinculos::spVincularClick);
    spExcluir->OnClick = Method(this, &TfrLancamentoMultiplosVinculos::spExcluirMVClick);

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
    edREFCOL->OnExit = Method(this, &TfrLancamentoMultiplosVinculos::edREFCOLExit);
    Campo(*fcMultVinc, "BDREFFIM", lbREFFIM, "Competência final:", edREFFIM, "edREFFIM").SetCompetencia();
    edREFFIM->OnExit = Method(this, &TfrLancamentoMultiplosVinculos::edREFFIMExit);
    Campo(*fcMultVinc, "BDTIPOCALC", lbTIPOCALC, "Tipo de cálculo:", cbTIPOCALC, "cbTIPOCALC");
    cbTIPOCALC->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* tipo : {"Folha normal", "13º salário"}) cbTIPOCALC->Items().Add(tipo);

    gbResponsavel = Add<TGroupBox>("gbResponsavel");
    gbResponsavel->SetCaption("Responsável pelo recolhimento efetuado anteriormente");
    Campo(*fcMultVinc, "BDCNPJRESP", lbCNPJRESP, "* CNPJ:", edCNPJRESP, "edCNPJRESP", gbResponsavel).SetObrigatorio();
    edCNPJRESP->SetHint("Digite um CNPJ|F5 - Muda a máscara (CNPJ/CPF)");
    edCNPJRESP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (key != VK_F5 || !shift.Empty()) return;
        key = 0;
        edCNPJRESP->SetTipo(edCNPJRESP->Tipo() == TTipoDocumento::Cnpj ? TTipoDocumento::Cpf : TTipoDocumento::Cnpj);
    };
    Campo(*fcMultVinc, "BDCATEGORIAESOCIAL", lbCATEGORIAESOCIAL, "* Categoria eSocial:", cbCATEGORIAESOCIAL,
          "cbCATEGORIAESOCIAL", gbResponsavel)
        .SetObrigatorio();
    cbCATEGORIAESOCIAL->SetStyle(TComboBoxStyle::csDropDownList);
    cbCATEGORIAESOCIAL->OnExit = Method(this, &TfrLancamentoMultiplosVinculos::cbCATEGORIAESOCIALExit);

    gbBases = Add<TGroupBox>("gbBases");
    gbBases->SetCaption("Bases/valores");
    auto dinheiro = [](TEdit_Numerico_Padrao_VEK* edit) {
        edit->SetDigitos(12);
        edit->SetDecimais(2);
        edit->SetAceitaNegativo(false);
    };
    Campo(*fcMultVinc, "BDBASEINSSNCOL", lbBASEINSSNCOL, "Base INSS:", edBASEINSSNCOL, "edBASEINSSNCOL", gbBases);
    edBASEINSSNCOL->OnExit = Method(this, &TfrLancamentoMultiplosVinculos::edBASEINSSNCOLExit);
    Campo(*fcMultVinc, "BDVALORINSSNCOL", lbVALORINSSNCOL, "Valor INSS:", edVALORINSSNCOL, "edVALORINSSNCOL", gbBases);
    Campo(*fcMultVinc, "BDBASEIRRFNCOL", lbBASEIRRFNCOL, "Base IRRF:", edBASEIRRFNCOL, "edBASEIRRFNCOL", gbBases);
    Campo(*fcMultVinc, "BDVALORIRRFNCOL", lbVALORIRRFNCOL, "Valor IRRF:", edVALORIRRFNCOL, "edVALORIRRFNCOL", gbBases);
    for (auto* edit : {edBASEINSSNCOL, edVALORINSSNCOL, edBASEIRRFNCOL, edVALORIRRFNCOL}) dinheiro(edit);

    Campo(*fcMultVinc, "BDCODEMPVINC", lbCODEMPVINC, "Empresa vinculada:", edCODEMPVINC, "edCODEMPVINC");
    Campo(*fcMultVinc, "BDCODCOLVINC", lbCODCOLVINC, "Código vinculado:", edCODCOLVINC, "edCODCOLVINC");
    Campo(*fcMultVinc, "BDCODTERVINC", lbCODTERVINC, "Terceiro vinculado:", edCODTERVINC, "edCODTERVINC");
    for (TLabel* label : {lbCODEMPVINC, lbCODCOLVINC, lbCODTERVINC}) label->SetVisible(false);
    for (TEdit_Codigo_Padrao* edit : {edCODEMPVINC, edCODCOLVINC, edCODTERVINC}) {
        edit->SetVisible(false);
        edit->SetTabStop(false);
    }

    lbAvisoMVAut = Add<TLabel>("lbAvisoMVAut");
    lbAvisoMVAut->SetFontBold(true);
    lbAvisoMVAut->SetVisible(false);

    fcMultVinc->AfterLoadFields = Method(this, &TfrLancamentoMultiplosVinculos::Carregado);
    fcMultVinc->AfterInsert = Method(this, &TfrLancamentoMultiplosVinculos::Carregado);
    fcMultVinc->AfterCancel = Method(this, &TfrLancamentoMultiplosVinculos::Carregado);
    fcMultVinc->AfterConfirmation = Method(this, &TfrLancamentoMultiplosVinculos::Carregado);
    fcMultVinc->OnValidateOK = [this](TObject* sender, bool& inconsistente) { ValidaRegistro(sender, inconsistente); };
}

void TfrLancamentoMultiplosVinculos::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    mvAut_ = Possui(TKPXF_MVAUTMGR::CreateMgr(db, this, false));
    entradas_ = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(db, this, true));
    SetFieldsContainer(*entradas_, *fcMultVinc);
    fcMultVinc->SetSearchWithOwner("TfrConsultaMultiplosVinculos", edCODMV);
    auxiliar_ = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(db, this, false));
    CarregaCategorias();
}

void TfrLancamentoMultiplosVinculos::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    if (entradaPedida_) {
        // As a person would: the company, the employee and the entry's code, each left forwards.
        const std::array<int, 3> codigos = *entradaPedida_;
        entradaPedida_.reset();
        TEdit_Codigo_Padrao* edits[] = {edCODEMP, edCODCOL, edCODMV};
        for (size_t i = 0; i < codigos.size(); ++i) {
            edits[i]->UserType(std::to_string(codigos[i]));
            edits[i]->UserKey(VK_TAB);
        }
    } else {
        IniciaEmpresaDaSessao(*edCODEMP);
    }
    UpdateVincularDown();
    HabilitaAvisoMVAut();
}

void TfrLancamentoMultiplosVinculos::FormActivate() {
    TfrDigitacao_Padrao_VEK::FormActivate();
    UpdateVincularDown();
}

void TfrLancamentoMultiplosVinculos::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_VEK::SetListaObj(lista);
    if (lista.Count() != 1) return;
    if (const auto* dados = lista.As<TDadosInconsMV>(0)) entradaPedida_ = {dados->FCodEmp, dados->FCodCol, dados->FCodMV};
}

void TfrLancamentoMultiplosVinculos::CarregaCategorias() {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
    sql->CommandText("select BDCODIGO, BDDESCRICAO from KPX_ESOCIAL_TCATEGORIA order by BDCODIGO", CommandMode::Open);
    std::vector<DbValue> codigos;
    cbCATEGORIAESOCIAL->Items().Clear();
    for (sql->First(); !sql->Eof(); sql->Next()) {
        const int codigo = sql->FN("BDCODIGO").AsInteger();
        cbCATEGORIAESOCIAL->Items().Add(std::to_string(codigo) + " - " +
                                        (sql->FN("BDDESCRICAO").IsNull() ? std::string() : sql->FN("BDDESCRICAO").AsString()));
        codigos.emplace_back(int64_t{codigo});
    }
    fcMultVinc->Campo("BDCATEGORIAESOCIAL")->SetValores(std::move(codigos));
}

int TfrLancamentoMultiplosVinculos::Referencia() const {
    if (Host().WP_REFERENCIA() != 0) return Host().WP_REFERENCIA();
    return TReferencia_VEK::OfDate(Host().DataAtual()).GetAnoMesDB();
}

void TfrLancamentoMultiplosVinculos::Carregado(TObject*) {
    UpdateVincularDown();
    CarregaMVAut();
}

bool TfrLancamentoMultiplosVinculos::Vinculado() const {
    return Codigo(*edCODTERVINC) > 0 || (Codigo(*edCODEMPVINC) > 0 && Codigo(*edCODCOLVINC) > 0);
}

void TfrLancamentoMultiplosVinculos::UpdateVincularDown() {
    spVincular->SetDown(Vinculado());
    spVincular->SetEnabled(fcMultVinc->Estado() != TEstadoRegistro::Vazio);
    HabilitaCNPJRESP();
    HabilitaCATEGORIAESOCIAL();
    HabilitaINSSNCOL();
}

std::string TfrLancamentoMultiplosVinculos::GetCNPJRespVinc() {
    const int empresa = Codigo(*edCODEMPVINC);
    if (empresa <= 0) return kVazio;
    if (empresa != empresaCNPJ_) {
        cnpjVinc_ = auxiliar_->CNPJEmpresa(empresa);
        empresaCNPJ_ = empresa;
    }
    return cnpjVinc_;
}

int TfrLancamentoMultiplosVinculos::GetCATEGORIAESOCIALVinc() {
    const int empresa = Codigo(*edCODEMPVINC);
    const int colaborador = Codigo(*edCODCOLVINC);
    const int terceiro = Codigo(*edCODTERVINC);
    const std::string chave = std::to_string(empresa) + "." + std::to_string(colaborador) + "." + std::to_string(terceiro);
    if (chave == chaveCategoria_) return categoriaVinc_;
    chaveCategoria_ = chave;
    categoriaVinc_ = -1;
    if (terceiro > 0) {
        TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
        sql->CommandText("select first 1 BDCATEGORIAESOCIAL from KPXF_BASE_TTERC_FGTSGPS where BDCODTER = ? and BDREFTERC <= ? "
                         "order by BDREFTERC desc",
                         CommandMode::Open, {terceiro, Referencia()});
        if (!sql->IsEmpty() && !sql->FN("BDCATEGORIAESOCIAL").IsNull()) categoriaVinc_ = sql->FN("BDCATEGORIAESOCIAL").AsInteger();
    } else if (empresa > 0 && colaborador > 0) {
        categoriaVinc_ = auxiliar_->CategoriaAte(empresa, colaborador, Referencia());
    }
    return categoriaVinc_;
}

void TfrLancamentoMultiplosVinculos::HabilitaCNPJRESP() {
    const bool vinculado = Vinculado();
    edCNPJRESP->SetEnabled(!vinculado);
    lbCNPJRESP->SetEnabled(!vinculado);
    // A linked row's payer is the linked record's: nothing to type.
    fcMultVinc->Campo("BDCNPJRESP")->SetObrigatorio(!vinculado);
    if (!vinculado) return;
    const std::string cnpj = GetCNPJRespVinc();
    if (StripDocumentMask(cnpj) != edCNPJRESP->Digitos()) edCNPJRESP->SetText(StripDocumentMask(cnpj));
}

void TfrLancamentoMultiplosVinculos::HabilitaCATEGORIAESOCIAL() {
    const bool vinculado = Vinculado();
    cbCATEGORIAESOCIAL->SetEnabled(!vinculado);
    lbCATEGORIAESOCIAL->SetEnabled(!vinculado);
    fcMultVinc->Campo("BDCATEGORIAESOCIAL")->SetObrigatorio(!vinculado);
    if (!vinculado) return;
    const int categoria = GetCATEGORIAESOCIALVinc();
    if (categoria < 0) {
        cbCATEGORIAESOCIAL->SetItemIndex(-1);
    } else {
        fcMultVinc->Campo("BDCATEGORIAESOCIAL")->Carrega(DbValue(int64_t{categoria}));
    }
}

void TfrLancamentoMultiplosVinculos::HabilitaINSSNCOL() {
    const bool vinculado = Vinculado();
    for (TControl* c : std::initializer_list<TControl*>{lbBASEINSSNCOL, edBASEINSSNCOL, lbVALORINSSNCOL, edVALORINSSNCOL})
        c->SetEnabled(!vinculado);
    // The linked record's calculation gives the INSS: the row carries none of its own.
    if (vinculado) {
        edBASEINSSNCOL->SetValor(Currency());
        edVALORINSSNCOL->SetValor(Currency());
    }
}

void TfrLancamentoMultiplosVinculos::spVincularClick(TObject*) {
    // The button shows the row's state; only the dialog changes it.
    spVincular->SetDown(Vinculado());
    if (fcMultVinc->Estado() == TEstadoRegistro::Vazio) return;
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*entradas_));
    TPackages_Padrao_VEK::CarregaFormModal(kDialogoVinculo, this, lista);
    UpdateVincularDown();
}

// --- checks -------------------------------------------------------------------------------------

bool TfrLancamentoMultiplosVinculos::ValidaOcorrencia() {
    if (!edCODEMP->ValorInformado() || !edCODCOL->ValorInformado() || edREFCOL->IsEmpty() || !edREFCOL->ValidaData())
        return true;
    const std::optional<int> ocorrencia =
        auxiliar_->OcorrenciaAte(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edREFCOL->GetData_AnoMesBD());
    if (!ocorrencia || (*ocorrencia >= 5 && *ocorrencia <= 8)) return true;
    DlgWarOk(this, kMsgOcorrencia);
    Foca(edREFCOL);
    return false;
}

bool TfrLancamentoMultiplosVinculos::ValidaFinal() {
    if (edREFFIM->IsEmpty() || !edREFFIM->ValidaData() || edREFCOL->IsEmpty() || !edREFCOL->ValidaData()) return true;
    if (edREFFIM->GetData_AnoMesBD() >= edREFCOL->GetData_AnoMesBD()) return true;
    DlgInfOk(this, kMsgFinalAntes);
    Foca(edREFFIM);
    return false;
}

TWinControl* TfrLancamentoMultiplosVinculos::ValidaCategoria() {
    const int indice = cbCATEGORIAESOCIAL->ItemIndex();
    if (indice < 0) return nullptr;
    TWinControl* recusa = nullptr;
    if (cbTIPOCALC->ItemIndex() == 1 && indice >= kCategorias13) {
        DlgWarOk(this, kMsgCategoria13);
        recusa = cbCATEGORIAESOCIAL;
    }
    if (edCODEMP->ValorInformado() && edCODCOL->ValorInformado() && !edREFCOL->IsEmpty() && edREFCOL->ValidaData() &&
        fcMultVinc->Estado() == TEstadoRegistro::Inclusao) {
        const DbValue categoria = fcMultVinc->Campo("BDCATEGORIAESOCIAL")->Valor();
        const std::vector<int> duplicados = auxiliar_->CodigosDuplicados(
            edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), std::max(cbTIPOCALC->ItemIndex(), 0), categoria.AsInt32(),
            edREFCOL->GetData_AnoMesBD(), edCNPJRESP->Digitos());
        if (!duplicados.empty()) {
            DlgWarOk(this, kMsgDuplicado);
            recusa = edCODMV;
        }
    }
    Foca(recusa);
    return recusa;
}

bool TfrLancamentoMultiplosVinculos::ValidaBaseInss() {
    if (!edCODEMP->ValorInformado() || edREFCOL->IsEmpty() || !edREFCOL->ValidaData() || !edBASEINSSNCOL->ValidaValor())
        return true;
    const Currency teto = auxiliar_->GetBaseTeto(edCODEMP->ValorInteger(), edREFCOL->GetData_AnoMesBD());
    // The other link's base cannot pass the ceiling; at the ceiling it is whole.
    if (teto.IsZero() || !(teto < edBASEINSSNCOL->GetValor())) return true;
    DlgWarOk(this, kMsgTeto);
    Foca(edBASEINSSNCOL);
    return false;
}

void TfrLancamentoMultiplosVinculos::edREFCOLExit(TObject*) {
    if (edREFCOL->GetExitAcima()) return;
    const bool valido = ValidaOcorrencia();
    edREFCOL->SetInconsistente(!valido);
    if (!valido) Abort();
    CarregaMVAut();
}

void TfrLancamentoMultiplosVinculos::edREFFIMExit(TObject*) {
    if (edREFFIM->GetExitAcima()) return;
    if (!edREFFIM->Inconsistente() && !ValidaFinal()) {
        edREFFIM->SetInconsistente(true);
        Abort();
    }
    edREFFIM->SetInconsistente(false);
    CarregaMVAut();
    if (TemMVAut()) {
        RedirecionaMVAut();
        Foca(edREFFIM);
        Abort();
    }
}

void TfrLancamentoMultiplosVinculos::cbCATEGORIAESOCIALExit(TObject*) {
    if (cbCATEGORIAESOCIAL->GetExitAcima()) return;
    // A duplicate sends the focus to the code, to choose the existing entry or another code.
    if (ValidaCategoria() == cbCATEGORIAESOCIAL) Abort();
}

void TfrLancamentoMultiplosVinculos::edBASEINSSNCOLExit(TObject*) {
    if (edBASEINSSNCOL->GetExitAcima()) return;
    const bool valido = ValidaBaseInss();
    edBASEINSSNCOL->SetInconsistente(!valido);
    if (!valido) Abort();
}

void TfrLancamentoMultiplosVinculos::ValidaRegistro(TObject*, bool& inconsistente) {
    inconsistente = !ValidaOcorrencia() || !ValidaFinal() || ValidaCategoria() != nullptr || !ValidaBaseInss();
    if (inconsistente) return;
    CarregaMVAut();
    if (TemMVAut()) {
        RedirecionaMVAut();
        inconsistente = true;
        return;
    }
    AplicaNulos();
}

void TfrLancamentoMultiplosVinculos::AplicaNulos() {
    // An entry saved without a kind is the normal payroll's.
    if (cbTIPOCALC->ItemIndex() < 0) cbTIPOCALC->SetItemIndex(0);
    for (TEdit_Codigo_Padrao* edit : {edCODCOLVINC, edCODTERVINC})
        if (!edit->ValorInformado()) edit->SetText("");
    if (Codigo(*edCODEMPVINC) == 0 || (Codigo(*edCODCOLVINC) == 0 && Codigo(*edCODTERVINC) == 0)) edCODEMPVINC->SetText("");
}

void TfrLancamentoMultiplosVinculos::spExcluirMVClick(TObject* sender) {
    if (fcMultVinc->Estado() == TEstadoRegistro::Alteracao) {
        CarregaMVAut();
        if (TemMVAut()) {
            RedirecionaMVAut();
            return;
        }
    }
    spExcluirClick(sender);
}

// --- automatic control --------------------------------------------------------------------------

void TfrLancamentoMultiplosVinculos::CarregaMVAut() {
    const int empresa = Codigo(*edCODEMP);
    const int colaborador = Codigo(*edCODCOL);
    const int inicial = edREFCOL->ValidaData() && !edREFCOL->IsEmpty() ? edREFCOL->GetData_AnoMesBD() : 0;
    const int final = edREFFIM->ValidaData() && !edREFFIM->IsEmpty() ? edREFFIM->GetData_AnoMesBD() : 0;
    const std::string chave = std::to_string(empresa) + "." + std::to_string(colaborador) + "." + std::to_string(inicial) +
                              "." + std::to_string(final);
    if (chave != chaveMVAut_) {
        chaveMVAut_ = chave;
        temMVAut_ = empresa > 0 && colaborador > 0 && inicial > 0 && mvAut_->Select_ColCon(empresa, colaborador, inicial, final);
    }
    HabilitaAvisoMVAut();
}

bool TfrLancamentoMultiplosVinculos::TemMVAut() const { return temMVAut_; }

void TfrLancamentoMultiplosVinculos::HabilitaAvisoMVAut() {
    if (!temMVAut_) {
        lbAvisoMVAut->SetVisible(false);
        return;
    }
    const int final = mvAut_->GetREFFIM();
    lbAvisoMVAut->SetCaption("Controle automático de " + Competencia(mvAut_->GetREFINI()) +
                             (final > 0 ? " até " + Competencia(final) + "." : std::string(" em diante.")));
    lbAvisoMVAut->SetVisible(true);
}

void TfrLancamentoMultiplosVinculos::RedirecionaMVAut() {
    const std::string cpf = mvAut_->GetCPF();
    if (DlgConfSimNao(this, "Os múltiplos vínculos do CPF " + cpf + " são controlados automaticamente.\n\n"
                            "Deseja abrir a janela correspondente?") != mrYes)
        return;
    TListaObj lista;
    lista.AddString(cpf);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kOrganizador, this, lista);
}

}  // namespace pm
