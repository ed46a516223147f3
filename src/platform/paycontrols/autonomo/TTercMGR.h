#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"

namespace pm {

class DbContext;
class Transaction;

// A self-employed contributor as the services' calculation reads him: register (TTERCEIROS),
// link and class (KPX_BASE_TTERC_VINC, KPX_BASE_TCLASSE) and dependants for IR.
struct TTerceiroAutonomo {
    int codigo = 0;
    std::string nome;
    std::string cpf;
    int codCla = 0;      // 0: the link has no class
    std::string descCla;
    int grupoCla = 0;
    std::string sexo;
    std::string email;
    TDateTime_VEK nascimento;
    int dependentesCadastro = 0;  // dependants for IR in the dependants' register
    int dependentesTerceiro = 0;  // the number typed on the contributor's register
    bool usaDescontoSimplificado = false;

    static constexpr int kGrupoEstrangeiroNaoResidente = 11;
    bool EstrangeiroNaoResidente() const { return grupoCla == kGrupoEstrangeiroNaoResidente; }
    // The register of dependants wins; without any there, the number typed on the contributor.
    int DependentesIr() const { return dependentesCadastro > 0 ? dependentesCadastro : std::max(dependentesTerceiro, 0); }
};

class TTercMGR {
public:
    explicit TTercMGR(DbContext& db) : db_(db) {}

    std::optional<TTerceiroAutonomo> Carrega(int terceiro) const;
    // Whether the contributor's link holds a class (the calculation needs it).
    bool TemClasse(int terceiro) const;
    // The same of the contributors of the codes `onde` selects (a select of BDCODTER), in `leitura`:
    // the registers found, and those whose link holds a class.
    static std::map<int, TTerceiroAutonomo> Carrega(Transaction& leitura, std::string_view onde, const DbParams& params);
    static std::set<int> ComClasse(Transaction& leitura, std::string_view onde, const DbParams& params);
    // The contributors with services of the company (0: any) in the competence, by code: the
    // records the screen's navigation walks.
    std::vector<std::pair<int, std::string>> Select_Processo_Calc(int competencia, int empresa) const;

private:
    DbContext& db_;
};

}  // namespace pm
