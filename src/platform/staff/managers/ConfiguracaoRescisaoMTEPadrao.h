#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

class Transaction;

// The built-in configuration of the termination receipt: its 74 groups (one per numbered field
// or sub-field), the pay items that feed them and the complement texts printed under nine of them.

struct TGrupoRescisaoMTEPadrao {
    int chave;
    std::string_view classificacao;
    std::string_view descricao;
    bool impZerado;
    bool incSubgrupo;
};
struct TVerbaGrupoRescisaoMTEPadrao {
    int chave;
    int verba;
};
struct TComplementoRescisaoMTEPadrao {
    int chave;
    std::string_view apelido;
    std::string_view complemento;
};

const std::vector<TGrupoRescisaoMTEPadrao>& GruposRescisaoMTEPadrao();
const std::vector<TVerbaGrupoRescisaoMTEPadrao>& VerbasRescisaoMTEPadrao();
const std::vector<TComplementoRescisaoMTEPadrao>& ComplementosRescisaoMTEPadrao();

// One "update or insert ... matching (BDCHAVECONF)" per default group.
std::vector<SqlCommand> GetListaInsertsConf();
// The delete of every pay-item link, then one "update or insert" per default pair.
std::vector<SqlCommand> GetListaInsertsVerbas();
// The complement texts, each found by its nickname in upper case (rewritten) or added, and linked
// to its group.
void SetInsertsComplementos(Transaction& t);

// The stages of a restore, told after each statement: the groups, the complements, the pay items.
enum class TEtapaRestauraMTE { Grupos, Complementos, Verbas };

// Every group deleted (user sub-groups too) and the defaults written, in the caller's transaction:
// it lands whole or not at all. Complement rows of other nicknames are left alone.
void RestauraConfiguracaoRescisaoMTE(Transaction& t, const std::function<void(TEtapaRestauraMTE)>& aposComando = {});

// A new database's configuration: the defaults, when it has no group yet.
void GravaConfiguracaoRescisaoMTESeVazia(Transaction& t);

}  // namespace pm
