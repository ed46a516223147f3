#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"

namespace pm {

class Transaction;

// The stored services (RPA) of one self-employed contributor at one company in one INSS
// competence, as the remuneration event declares them: one statement per service with its pay
// items, the contributor's eSocial category and the remuneration his other links declared. Read in
// the caller's transaction.
class TServicosAutonomoESocial {
public:
    struct Servico {
        int codigo = 0;
        std::string idDemonstrativo;
        std::string codLotacao;
        Currency baseInss;
        bool tetoInss = false;
        std::vector<TItemRemuneracao> itens;
    };
    // Remuneration of another employer on which the contribution was withheld.
    struct OutroVinculo {
        int tpInsc = 1;
        std::string nrInsc;
        int categoria = 0;
        Currency remuneracao;
    };

    // Empty when the contributor has no stored service at `competencia`. Error when he is not registered.
    static std::optional<TServicosAutonomoESocial> Le(Transaction& t, int empresa, int terceiro, int competencia);

    // The statement's identifier (ideDmDev) of a service: its code, unique for the contributor.
    static std::string IdDemonstrativo(int servico);

    // ideTrabalhador: the CPF, the other links (infoMV) and, when no start of the contributor (S-2300)
    // was accepted, his name and birth date (infoComplem).
    void EscreveTrabalhador(TEventoXml::No& ideTrabalhador) const;
    // One dmDev per service under the event.
    void EscreveDemonstrativos(TEventoXml::No& evento) const;
    // Keeps on each stored service the identifier of its statement.
    void GravaIdDemonstrativos(Transaction& t) const;

    int empresa = 0;
    int terceiro = 0;
    int competencia = 0;
    std::string cpf;
    std::string nome;
    TDateTime_VEK nascimento;
    int categoria = 0;  // eSocial worker category of the contributor's link; 0 when not informed
    bool inicioAceito = false;
    std::string cnpjEstabelecimento;
    std::vector<Servico> servicos;
    std::vector<OutroVinculo> outrosVinculos;
};

}  // namespace pm
