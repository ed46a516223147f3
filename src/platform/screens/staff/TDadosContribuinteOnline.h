#pragma once
#include <memory>

#include "platform/ui/TComponent.h"

namespace pm {

class IConsultaCnpj;
class TComboBox;
class TEdit;
class TEdit_Codigo_Padrao;
class TForm;

// The edits the CNPJ lookup fills.
struct TCamposDadosContribuinte {
    TEdit* bairro = nullptr;
    TEdit* cep = nullptr;
    TEdit* complemento = nullptr;
    TEdit* endereco = nullptr;
    TComboBox* tipoLogradouro = nullptr;
    TEdit_Codigo_Padrao* cidade = nullptr;
    TEdit* razaoSocial = nullptr;
    TEdit* nomeFantasia = nullptr;
    TEdit* numero = nullptr;
    TEdit* cnpj = nullptr;
};

// The lookup of the contributor's data in the federal revenue's public registry: from the CNPJ
// typed, it fills the name, trade name, address and city edits of a register. The service's
// address is the host's "consultas.cnpj_url"; without it the lookup says it is not set up. The
// answer is read whole before any edit is touched: a failure (not found, an error answer, a
// server not trusted) is told and leaves every edit as it was.
class TDadosContribuinteOnline : public TComponent {
public:
    static constexpr const char* kNaoConfigurada =
        "A busca de dados do contribuinte não está configurada: informe o endereço do serviço "
        "(\"consultas.cnpj_url\") nas configurações.";
    static constexpr const char* kCnpjInvalido = "Informe um CNPJ válido para buscar os dados do contribuinte.";
    static constexpr const char* kPergunta = "Deseja buscar os dados do contribuinte no site da receita federal?";
    static constexpr const char* kFalha = "Não foi possível buscar os dados do contribuinte: ";

    explicit TDadosContribuinteOnline(TComponent* owner);
    ~TDadosContribuinteOnline() override;

    void SetCamposBuscaDadosContribuinte(const TCamposDadosContribuinte& campos) { campos_ = campos; }
    // Looks the CNPJ up and fills the edits; false when nothing was filled. With `confirmar` it
    // asks first, and a CNPJ not typed yet is looked up when its edit is left (Pendente).
    bool Execute(TForm& form, bool confirmar);
    // The person agreed to a lookup before typing the CNPJ.
    bool Pendente() const { return pendente_; }
    void Cancela() { pendente_ = false; }

private:
    IConsultaCnpj* Consulta(TForm& form);

    TCamposDadosContribuinte campos_;
    std::unique_ptr<IConsultaCnpj> consulta_;
    bool pendente_ = false;
};

}  // namespace pm
