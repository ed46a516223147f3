#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbRows.h"
#include "platform/paycontrols/vales/TDescritorVale.h"

namespace pm {

class IListaProblemas;

// The computed vouchers of one kind (TDescritorVale), one row per company, employee, item and
// competence, BDTPAPURACAO 0 when computed and 1 when corrected by hand.
//
// The computation, per employee with items of the kind: the days of the competence he works by
// his week, from his admission to his termination, less vacation, leave, whole-day absences and
// the company's holidays at his place, times each item's number a day. An employee whose
// quantities were corrected by hand keeps them: the run tells so and leaves him. Each employee's
// rows land in one transaction: the new ones replace what that competence held for him.
class TApuracaoValeMGR : public TDAOFactory {
public:
    TApuracaoValeMGR(DbContext& db, TComponent* owner, bool cad, const TDescritorVale& descritor);

    const TDescritorVale& Descritor() const { return descritor_; }

    struct TParametrosApuracao {
        int competencia = 0;         // YYYYMM
        std::vector<int> empresas;   // empty: every company
        int colaborador = 0;         // 0: every employee of those companies
        IListaProblemas* problemas = nullptr;
        // Before each employee (company, employee, position, count); false ends the run.
        std::function<bool(int, int, int, int)> progresso;
    };
    // The employees the run covers: rows BDCODEMP, BDCODCOL, BDNOMCOL, BDNOMEMP.
    DbRows Select_Apuracao(const TParametrosApuracao& parametros);
    // Computes and writes; the number of employees computed (FApurados).
    int SetApuracao(const TParametrosApuracao& parametros);
    int FApurados = 0;

    // The consult: the rows of a company, employee and competence (0: any), with the employee's
    // name BDNOMCOL and the item's description BDDESCITEM.
    void Select_Consulta(int empresa, int colaborador, int competencia);
    // A quantity typed by hand: that row takes it, and every row of the employee in that
    // competence becomes hand-corrected, in one transaction. Error for a negative quantity or a
    // row that is not there.
    void CorrigeQuantidade(int empresa, int colaborador, int item, int competencia, int quantidade);

    // The receipts: per employee and copy (BDNRVIA 1..vias), one row per item, with the
    // company's and employee's names, the company's closing days (BDFECHAMENTO, BDFECHAMENTOVT),
    // the item's unit value and value (BDVALORUNIT, BDVALOR), the employee's total (BDTOTALCOL) and,
    // for the transport voucher, his share (BDDESCONTO); BDMESANO is the competence as MMYYYY. `ordem` 0 by code, 1 by name.
    DbRows GetRelatorio(const std::vector<int>& empresas, int colaborador, int competencia, int vias, int ordem);

private:
    const TDescritorVale& descritor_;
};

}  // namespace pm
