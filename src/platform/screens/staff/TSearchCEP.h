#pragma once
#include <functional>
#include <memory>

#include "platform/ui/TComponent.h"

namespace pm {

class IConsultaCep;
class TComboBox;
class TEdit;
class TEdit_Codigo_Padrao;
class TForm;
class TPanel;
class TSpeedButton;

// The edits the postal-code search fills.
struct TCamposCEP {
    TEdit* cep = nullptr;
    TComboBox* tipoLogradouro = nullptr;
    TEdit* endereco = nullptr;
    TEdit* complemento = nullptr;
    TEdit* bairro = nullptr;
    TPanel* cidade = nullptr;
    TPanel* uf = nullptr;
    TEdit_Codigo_Padrao* codigoCidade = nullptr;
};

// The address of a postal code from the postal service: its button (spCEPSearchButton) fills
// street type, address, complement, district, city and state of the edits bound to it. The
// service's address is the host's "consultas.cep_url"; without it the search says it is not set
// up. As the CNPJ lookup, the answer is checked before any edit is filled, and a failure is told
// with every edit left as it was.
class TSearchCEP : public TComponent {
public:
    static constexpr const char* kNaoConfigurada =
        "A busca de endereço pelo CEP não está configurada: informe o endereço do serviço "
        "(\"consultas.cep_url\") nas configurações.";
    static constexpr const char* kCepInvalido = "Informe um CEP com 8 dígitos para buscar o endereço.";
    static constexpr const char* kFalha = "Não foi possível buscar o endereço do CEP: ";
    static constexpr const char* kHint = "Buscar o endereço referente ao CEP no site dos correios";

    explicit TSearchCEP(TComponent* owner);
    ~TSearchCEP() override;

    void SetCampos(const TCamposCEP& campos) { campos_ = campos; }
    // The button that runs the search (its hint and click are set here).
    void SetBotao(TSpeedButton* botao);
    // False when nothing was filled.
    bool Busca(TForm& form);

    // The edits were filled (the screen follows the city found).
    std::function<void()> OnPreenchido;

private:
    TCamposCEP campos_;
    std::unique_ptr<IConsultaCep> consulta_;
};

}  // namespace pm
