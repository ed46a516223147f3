/*
 * Looks up an address by its postal code and writes it into the edits bound with SetCampos, which
 * must come before the first search. A click on the button runs Busca on the owning form. Busca
 * checks the code typed, queries the service, resolves the city and only then touches the edits,
 * calling OnPreenchido last.
 */
#include "platform/screens/staff/TSearchCEP.h"

#include "platform/core/Texts.h"
#include "platform/screens/staff/EnderecoOnline.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/TConsultasCadastroHttps.h"

namespace pm {

TSearchCEP::TSearchCEP(TComponent* owner) : TComponent(owner) {}

// Defined here because the header only forward-declares IConsultaCep, and the unique_ptr needs the
// complete type to delete it.
TSearchCEP::~TSearchCEP() = default;

void TSearchCEP::SetBotao(TSpeedButton* botao) {
    botao->SetHint(kHint);
    botao->OnClick = [this](TObject*) {
        // With an owner that is not a form the click does nothing. The lambda holds this, so the
        // component must live as long as the button can be clicked.
        if (auto* form = dynamic_cast<TForm*>(Owner())) Busca(*form);
    };
}

bool TSearchCEP::Busca(TForm& form) {
    if (campos_.cep == nullptr) throw Error("a busca de CEP não tem o campo do CEP");
    // The client is built at the first search and kept, so a later change of the configured
    // address does not reach this object.
    if (!consulta_) {
        const std::string url = EnderecoDoServico(form, "consultas.cep_url");
        if (url.empty()) {
            DlgWarOk(&form, kNaoConfigurada);
            return false;
        }
        consulta_ = TConsultasCadastroHttps::Cep(url, HttpsOptionsFromHost(dynamic_cast<TfrSimples_VEK&>(form).Host()));
    }
    const std::string cep = OnlyDigits(campos_.cep->Text());
    if (cep.size() != 8) {
        DlgWarOk(&form, kCepInvalido);
        if (campos_.cep->CanFocus()) campos_.cep->SetFocus();
        return false;
    }
    std::optional<TEnderecoCepOnline> resposta;
    // Two outcomes are kept apart: false is a query that did not complete, while an empty resposta
    // after true is a postal code the service does not know.
    if (!ExecutaConsulta(form, kFalha, [&] { resposta = consulta_->Consulta(cep); })) return false;
    // Safe to cut at 5 because the length was checked: "01310100" becomes "01310-100".
    const std::string mascarado = cep.substr(0, 5) + "-" + cep.substr(5);
    if (!resposta) {
        DlgInfOk(&form, "O CEP " + mascarado + " não foi encontrado nos correios.");
        return false;
    }
    const TEnderecoOnline endereco{resposta->tipoLogradouro, resposta->logradouro, resposta->complemento,
                                   resposta->bairro, cep, resposta->municipioIbge, resposta->municipio, resposta->uf};
    const std::optional<TCidadeOnline> cidade = CidadeDoEndereco(form, endereco);

    campos_.cep->SetText(mascarado);
    PreencheTipoLogradouro(campos_.tipoLogradouro, endereco.tipoLogradouro);
    PreencheTexto(campos_.endereco, endereco.logradouro);
    PreencheTexto(campos_.complemento, endereco.complemento);
    PreencheTexto(campos_.bairro, endereco.bairro);
    if (cidade) {
        if (campos_.codigoCidade != nullptr) {
            campos_.codigoCidade->Vale(cidade->codigo);
            if (auto* pesquisa = dynamic_cast<TEdit_Codigo_Search_VEK*>(campos_.codigoCidade)) pesquisa->AtualizaDescricao();
        }
        if (campos_.cidade != nullptr) campos_.cidade->SetCaption(cidade->nome);
        if (campos_.uf != nullptr) campos_.uf->SetCaption(cidade->uf);
    } else {
        // The address stays filled without a city: the city controls are left alone, and the
        // search still ends as done.
        DlgWarOk(&form, AvisoCidadeNaoCadastrada(endereco));
    }
    if (OnPreenchido) OnPreenchido();
    return true;
}

}  // namespace pm
