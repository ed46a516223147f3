#pragma once
#include "platform/core/TDateTime_VEK.h"

namespace pm {

class TCalculo_FolhaComplementar;

// What the additional-data dialog of a complementary payroll reads and writes in the screen that
// opens it: the complement's keys, its data as the screen holds them, the engine that takes the
// process data, and the two services the dialog hands its answer through.
class IDadosFolhaComplementar {
public:
    virtual ~IDadosFolhaComplementar() = default;

    virtual int CodEmpFC() const = 0;
    virtual int CodColFC() const = 0;
    virtual int CompetenciaFC() const = 0;  // YYYYMM
    virtual TDateTime_VEK PagamentoFC() const = 0;
    virtual int TipoFolhaComplementar() const = 0;
    virtual int CodigoAcConv() const = 0;
    virtual int RefVincFN() const = 0;
    virtual TDateTime_VEK DataGRRF() const = 0;
    // A stored complement is shown.
    virtual bool Carrego() const = 0;
    // The complement is income of a year before its payment's, which carries process data.
    virtual bool EhRRA() const = 0;
    virtual TCalculo_FolhaComplementar& MotorFC() = 0;
    virtual void SetDeveContinuarFC(bool continua) = 0;
    // A complement of the employee's competence is stored with that payment date (YYYYMMDD).
    virtual bool PossuiCalculo(int codEmp, int codCol, int competencia, int pagamento) = 0;
    virtual void ConfirmaInfAdicionais(int tipo, int acordo, const TDateTime_VEK& dataGRRF, int refVincFN,
                                       const TDateTime_VEK& pagamento) = 0;
    // The complement is an intermittent call's: it is never paid inside a normal payroll.
    virtual bool IntermitenteFC() const { return false; }
};

}  // namespace pm
