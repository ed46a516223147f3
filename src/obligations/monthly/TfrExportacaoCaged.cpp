#include "obligations/monthly/TfrExportacaoCaged.h"

#include <algorithm>

#include "obligations/monthly/TExportacaoCagedDBMGR.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

const TDateTime_VEK kPrimeiraDiaria = TDateTime_VEK::FromYmd(2014, 8, 12);

TCheckBox* Marca(TfrExportacaoCaged& tela, const char* nome, const char* texto, TWinControl* pai = nullptr) {
    auto* check = tela.Add<TCheckBox>(nome);
    check->SetCaption(texto);
    if (pai != nullptr) check->SetParent(pai);
    return check;
}

}  // namespace

TfrExportacaoCaged::TfrExportacaoCaged(TComponent* owner) : TfrIntegracao_Empresa_Colaborador_Folha(owner) {
    SetCaption("Exportação para Caged - Cadastro geral de empregados e desempregados");
    // The declaration is of companies: no employee is chosen.
    pnCODCOL->SetVisible(false);
    lbReferencia = Add<TLabel>("lbReferencia");
    lbReferencia->SetCaption("Competência:");
    edReferencia = Add<TEdit_Date_Padrao_VEK>("edReferencia");
    edReferencia->SetTipo(TTipoData::tdCompetencia);
    edReferencia->OnExit = Method(this, &TfrExportacaoCaged::edReferenciaValidar);
    lbTipoCaged = Add<TLabel>("lbTipoCaged");
    lbTipoCaged->SetCaption("Tipo:");
    cbTipoCaged = Add<TComboBox>("cbTipoCaged");
    cbTipoCaged->SetStyle(TComboBoxStyle::csDropDownList);
    for (const std::string& texto : TextosTipoExportacaoCaged()) cbTipoCaged->Items().Add(texto);
    cbTipoCaged->SetItemIndex(0);
    cbTipoCaged->OnChange = Method(this, &TfrExportacaoCaged::cbTipoCagedChange);
    lbFrequencia = Add<TLabel>("lbFrequencia");
    lbFrequencia->SetCaption("Frequência:");
    cbFrequencia = Add<TComboBox>("cbFrequencia");
    cbFrequencia->SetStyle(TComboBoxStyle::csDropDownList);
    for (const std::string& texto : TextosFrequenciaExpCAGED()) cbFrequencia->Items().Add(texto);
    cbFrequencia->SetItemIndex(0);
    cbFrequencia->OnChange = Method(this, &TfrExportacaoCaged::cbFrequenciaChange);
    gbAlteracao = Add<TGroupBox>("gbAlteracao");
    gbAlteracao->SetCaption("Alteração de dados cadastrais");
    ckCadAutorizados = Marca(*this, "ckCadAutorizados", "Autorizados (escritórios):", gbAlteracao);
    ckCadEstabelecimentos = Marca(*this, "ckCadEstabelecimentos", "Estabelecimentos (empresas):", gbAlteracao);
    ckSemMovimento = Marca(*this, "ckSemMovimento", "Gerar empresas sem movimento");
    lbCTPS = Add<TLabel>("lbCTPS");
    lbCTPS->SetCaption("CTPS DIGITAL - Não havendo informações de CTPS nos cadastros, será considerado o número do CPF do colaborador.");
    lbCTPS->SetFontBold(true);
    Inconsistencias_Caged = Add<TInconsistencias_VEK>("Inconsistencias_Caged");
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consulta de exportações");
    spConsulta->OnClick = Method(this, &TfrExportacaoCaged::spConsultaClick);
    spAcerto = Add<TSpeedButton>("spAcerto");
    spAcerto->SetHint("Lançamento do acerto para o Caged");
    spAcerto->OnClick = Method(this, &TfrExportacaoCaged::spAcertoClick);
    spExameCaged = Add<TSpeedButton>("spExameCaged");
    spExameCaged->SetHint("Exames toxicológicos|Lançamento de exames toxicológicos");
    spExameCaged->OnClick = Method(this, &TfrExportacaoCaged::spExameCagedClick);
}

TfrExportacaoCaged::~TfrExportacaoCaged() = default;

void TfrExportacaoCaged::FormShow() {
    TfrIntegracao_Empresa_Colaborador_Folha::FormShow();
    IniciaEmpresaDaSessao(*edCodEmp);
    const TDateTime_VEK hoje = Host().DataAtual();
    if (hoje >= TDateTime_VEK::FromYmd(2014, 8, 1) && hoje <= kPrimeiraDiaria)
        DlgInfOk(this, std::string("No dia 12/08/2014 deve ser feita a primeira exportação diária do ^CAGED.\r") + kSufixoDiaria);
}

bool TfrExportacaoCaged::Diaria() const { return cbFrequencia->ItemIndex() == static_cast<int>(TFrequenciaExpCAGED::fecDiaria); }

void TfrExportacaoCaged::cbFrequenciaChange(TObject*) {
    lbReferencia->SetCaption(Diaria() ? "Data:" : "Competência:");
    edReferencia->SetTipo(Diaria() ? TTipoData::tdData : TTipoData::tdCompetencia);
}

void TfrExportacaoCaged::cbTipoCagedChange(TObject*) {
    const bool acerto = cbTipoCaged->ItemIndex() == static_cast<int>(TTipoExportacaoCaged::tecAcerto);
    if (acerto) ckSemMovimento->SetChecked(false);
    ckSemMovimento->SetEnabled(!acerto);
}

void TfrExportacaoCaged::edReferenciaValidar(TObject*) {
    edReferencia->SetInconsistente(false);
    if (edReferencia->GetExitAcima() || !Diaria() || edReferencia->IsEmpty()) return;
    if (edReferencia->GetData() >= kPrimeiraDiaria) return;
    edReferencia->SetInconsistente(true);
    DlgWarOk(this, std::string("A primeira exportação diária deve ser feita a partir de 12/08/2014.\r") + kSufixoDiaria);
    edReferencia->SetFocus();
}

void TfrExportacaoCaged::spConsultaClick(TObject*) { TPackagesUtil::CarregaForm("TfrConsultaExportacaoCaged", this); }
void TfrExportacaoCaged::spAcertoClick(TObject*) { TPackagesUtil::CarregaForm("TfrLancamentoAcertoCaged", this); }
void TfrExportacaoCaged::spExameCagedClick(TObject*) { TPackagesUtil::CarregaForm("TfrCadastroExamesTox", this); }

std::string TfrExportacaoCaged::ComplementoTarefa() { return cbFrequencia->Text(); }

std::vector<std::pair<int, int>> TfrExportacaoCaged::EhEmpresaGrupoUmDoisTresESocial(bool escolhidas) const {
    return FExportacao->EmpresasGruposESocial(escolhidas ? edCodEmp->Selecao() : TSelecaoCodigos{});
}

bool TfrExportacaoCaged::PodeIniciarProcesso() {
    if (!TfrIntegracao_Empresa_Colaborador_Folha::PodeIniciarProcesso()) return false;
    if (edReferencia->IsEmpty() || edReferencia->Inconsistente()) {
        DlgWarOk(this, Diaria() ? "Informe a data da exportação." : "Informe a competência da exportação.");
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        return false;
    }
    FExportacao = std::make_unique<TExportacaoCagedDBMGR>(Servico<DbContext>());
    FExportacao->SetInconsistencias_VEK(Inconsistencias_Caged);
    const bool escolhidas = !Trim(edCodEmp->Text()).empty();
    std::vector<int> empresas;
    if (escolhidas) {
        empresas = edCodEmp->SelecaoCadastrada();
    } else {
        empresas = FExportacao->TodasEmpresas();
    }
    Inconsistencias_Caged->Clear();
    if (edReferencia->GetData().GetAnoMes() >= kInicioESocial && !FExportacao->TemObrigacao()) {
        const auto grupos = EhEmpresaGrupoUmDoisTresESocial(escolhidas);
        if (escolhidas && !grupos.empty()) {
            DlgInfOk(this, kRecusaESocial);
            return false;
        }
        // every company: those that declare through eSocial are left out, the others go on
        for (const auto& [empresa, grupo] : grupos) {
            empresas.erase(std::remove(empresas.begin(), empresas.end(), empresa), empresas.end());
            Inconsistencias_Caged->Add_Informativo(FExportacao->Empresa(empresa) + "Empresa do ^Grupo " + std::to_string(grupo) +
                                                   " do ^eSocial, desobrigada do ^CAGED a partir da competência 01/2020: não exportada.");
        }
        if (empresas.empty()) {
            Inconsistencias_Caged->Clear();
            DlgInfOk(this, kRecusaESocial);
            return false;
        }
    }
    empresasDaExecucao_ = std::move(empresas);
    return true;
}

void TfrExportacaoCaged::Processo() {
    TfrIntegracao_Empresa_Colaborador_Folha::Processo();
    TExportacaoCagedDBMGR::TParametros p;
    p.tipo = static_cast<TTipoExportacaoCaged>(std::max(0, cbTipoCaged->ItemIndex()));
    p.frequencia = static_cast<TFrequenciaExpCAGED>(std::max(0, cbFrequencia->ItemIndex()));
    p.data = edReferencia->GetData();
    p.cadAutorizados = ckCadAutorizados->Checked();
    p.cadEstabelecimentos = ckCadEstabelecimentos->Checked();
    p.semMovimento = ckSemMovimento->Checked();
    p.pasta = std::string(Trim(edArquivo->Text()));
    try {
        FExportacao->Exporta(empresasDaExecucao_, p);
    } catch (...) {
        FExportacao->AtualizaExportCaged();
        throw;
    }
    FExportacao->AtualizaExportCaged();
    for (int i = 0; i < Inconsistencias_Caged->Count(); ++i) Inconsistencias->Add(Inconsistencias_Caged->Items(i));
}

}  // namespace pm
