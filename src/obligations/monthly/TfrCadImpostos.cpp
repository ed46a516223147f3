#include "obligations/monthly/TfrCadImpostos.h"

#include "platform/paycontrols/guias/TImpostoMGR.h"
#include "platform/ui/Dialogs.h"

namespace pm {
namespace {

constexpr const char* kDiaInvalido = "Dia de vencimento inválido: informe um dia de 1 a 31, ou deixe vazio quando o imposto não tem dia fixo.";
constexpr const char* kGuiaSemDia =
    "Informe o dia de vencimento: a GPS e o DARF vencem nesse dia do mês seguinte ao da competência.";
constexpr const char* kSefipDocumento = "Um código de recolhimento da SEFIP tem o documento SEFIP, e só ele.";

}  // namespace

TfrCadImpostos::TfrCadImpostos(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de impostos");
    fcImposto = Add<TFieldsContainerFolha>("fcImposto");
    Campo(*fcImposto, "BDCODIMP", lbCODIMP, "* Código:", edCODIMP, "edCODIMP").SetChave();
    edCODIMP->SetAceitaZero(false);
    edCODIMP->SetMaxLength(6);
    Campo(*fcImposto, "BDDESCIMP", lbDESCIMP, "* Descrição:", edDESCIMP, "edDESCIMP").SetObrigatorio();
    edDESCIMP->SetMaxLength(150);
    Campo(*fcImposto, "BDCODREC", lbCODREC, "* Código de pagamento ou de receita:", edCODREC, "edCODREC").SetObrigatorio();
    edCODREC->SetMaxLength(6);
    Campo(*fcImposto, "BDDOCARRECADACAO", lbDOCARRECADACAO, "* Documento:", cbDOCARRECADACAO, "cbDOCARRECADACAO").SetObrigatorio();
    cbDOCARRECADACAO->SetStyle(TComboBoxStyle::csDropDownList);
    std::vector<DbValue> documentos;
    for (const TImpostoMGR::TDocumento& d : TImpostoMGR::Documentos()) {
        cbDOCARRECADACAO->Items().Add(d.nome);
        documentos.emplace_back(d.codigo);
    }
    fcImposto->Campo("BDDOCARRECADACAO")->SetValores(std::move(documentos));
    Campo(*fcImposto, "BDDIAVENCTO", lbDIAVENCTO, "Dia de vencimento (mês seguinte):", edDIAVENCTO, "edDIAVENCTO").SetZeroVazio();
    edDIAVENCTO->SetMaxLength(2);
    Campo(*fcImposto, "BDSEFIP", lbSEFIP, "Código de recolhimento da SEFIP:", ckSEFIP, "ckSEFIP");
}

void TfrCadImpostos::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    impostos_ = Possui(TImpostoMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*impostos_, *fcImposto);
    fcImposto->SetSearch("TfrConsultaImpostos");
    fcImposto->OnValidateOK = Method(this, &TfrCadImpostos::ValidaRegistro);
}

// A guide falls due on the tax's day: a GPS or DARF tax without one would be issued with no due date.
void TfrCadImpostos::ValidaRegistro(TObject*, bool& inconsistente) {
    auto recusa = [&](TWinControl* campo, const char* texto) {
        DlgWarOk(this, texto);
        campo->SetFocus();
        inconsistente = true;
    };
    const int i = cbDOCARRECADACAO->ItemIndex();
    const int documento = i >= 0 ? TImpostoMGR::Documentos().at(static_cast<size_t>(i)).codigo : 0;
    const int dia = edDIAVENCTO->ValorInteger();
    if (dia < 0 || dia > 31) return recusa(edDIAVENCTO, kDiaInvalido);
    const bool guia = documento == static_cast<int>(TDocumentoImposto::GPS) || documento == static_cast<int>(TDocumentoImposto::DARF);
    if (guia && dia == 0) return recusa(edDIAVENCTO, kGuiaSemDia);
    if (ckSEFIP->Checked() != (documento == static_cast<int>(TDocumentoImposto::SEFIP))) return recusa(ckSEFIP, kSefipDocumento);
}

}  // namespace pm
