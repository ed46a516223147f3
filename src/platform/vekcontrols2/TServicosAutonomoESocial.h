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

// The stored services (RPA) of one self-employed person at one company in one INSS competence, as
// the remuneration event declares them: one event per CPF, so the services of every contributor
// code with his CPF, one statement each with its pay items and the category of its code's link;
// and as the other employers' remuneration, what his other links declared and what his services at
// the other companies based before these. Read in the caller's transaction.
class TServicosAutonomoESocial {
public:
    struct Servico {
        int terceiro = 0;
        int codigo = 0;
        int categoria = 0;  // eSocial worker category of the code's link; 0 when not informed
        std::string cbo;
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

    // Empty when no code of the contributor's CPF has a stored service at `competencia`. Error when
    // he is not registered.
    static std::optional<TServicosAutonomoESocial> Le(Transaction& t, int empresa, int terceiro, int competencia);

    // The code under which the events of the contributor's CPF are kept: the lowest code with it.
    static int Titular(Transaction& t, int terceiro);

    // The statement's identifier (ideDmDev) of a service: unique among the codes of one CPF.
    static std::string IdDemonstrativo(int terceiro, int servico);

    // ideTrabalhador: the CPF, the other links (infoMV) and, when no start of the contributor (S-2300)
    // was accepted, his name and birth date (infoComplem).
    void EscreveTrabalhador(TEventoXml::No& ideTrabalhador) const;
    // One dmDev per service under the event; the CBO of his link goes with each when no start was accepted.
    void EscreveDemonstrativos(TEventoXml::No& evento) const;
    // Keeps on each stored service the identifier of its statement.
    void GravaIdDemonstrativos(Transaction& t) const;

    int empresa = 0;
    int terceiro = 0;  // the titular code
    int competencia = 0;
    std::string cpf;
    std::string nome;
    TDateTime_VEK nascimento;
    bool inicioAceito = false;
    std::string cnpjEstabelecimento;
    std::vector<Servico> servicos;
    std::vector<OutroVinculo> outrosVinculos;
};

}  // namespace pm
