#pragma once
#include <map>
#include <string>
#include <vector>

namespace pm {

class DbContext;

// The competences a complementary payroll paid on one day gathers for each employee, as the
// slip of its grouped values names them: "março/2024" for one, "De 01/2024 à 03/2024" for
// several. The competences are read once per company and payment day and kept for the next
// employees asked about.
class TCompetenciasAgrupadas {
public:
    explicit TCompetenciasAgrupadas(DbContext& db) : db_(db) {}

    // pagamento: the payment day as YYYYMMDD; empty for an employee with none.
    std::string Texto(int empresa, int colaborador, int pagamento);
    // Forgets what was read (the form's creation).
    void Limpa();

private:
    DbContext& db_;
    int empresa_ = -1, pagamento_ = -1;
    std::map<int, std::vector<int>> competencias_;  // per employee, ascending
};

}  // namespace pm
