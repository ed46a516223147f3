#pragma once
#include <string>

namespace pm {

class DbContext;
struct TBasesFolha;
struct TBasesResc;

// The termination tab of the normal-payroll screen: the employee's termination seen from the
// competence, and the FGTS of it that the GRRF deposits, added to the screen's termination bases.
class TAbaRescisao {
public:
    // eSocial category of a contributor whose termination owes no FGTS fine.
    static constexpr int kCategoriaSemMulta = 721;

    struct TPaineis {
        bool temRescisao = false;  // a termination applies to the competence (FTemRescisao)
        bool clicavel = false;     // the reason opens the terminations register (an employee is given)
        bool atencao = false;      // the tab holds data of the month
        int codMotESocial = 0;
        std::string codPres, descPres, dataRescisao, dataAvPrevio, projecaoAviso, dataPagGRRF, dataPagRescisao,
            saldoFGTS;
    };

    // Reads the termination of employee `colaborador` that applies to the competence YYYYMM and
    // fills `resc` with it; `bases` are the bases of the month's calculation on the screen.
    static TPaineis Carrega(DbContext& db, int empresa, int colaborador, int referencia, const TBasesFolha& bases,
                            TBasesResc& resc);
    // The same for an intermittent worker's call `contrato`: the termination of the call, without
    // the FGTS Digital start, the contributor's exception, the 13th salary paid in full or the
    // December rule; the 13th-salary advances of the month before go to FFGTSAd13MesAnt.
    static TPaineis CarregaIntermitente(DbContext& db, int empresa, int colaborador, int contrato, int referencia,
                                        const TBasesFolha& bases, TBasesResc& resc);

private:
    static TPaineis Carrega(DbContext& db, int empresa, int colaborador, int contrato, bool intermitente, int referencia,
                            const TBasesFolha& bases, TBasesResc& resc);
};

}  // namespace pm
