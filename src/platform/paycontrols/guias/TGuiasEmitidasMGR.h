#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/guias/TFiltroGuia.h"
#include "platform/paycontrols/guias/TGuiaEmitida.h"

namespace pm {

// What every guide manager shares over the issued guides (TDARFPADRAO): a run computes the guides
// of the filter (`Calcular`: the kind's amounts, the due date brought back to the working day
// before when it falls on a weekend or holiday at the company, small guides of earlier
// competences taken in and a guide below the minimum kept for the next one), and `Gravar` keeps
// them in one transaction. The kinds say only how their amounts come from the stored payrolls.
class TGuiasEmitidasMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TDARFPADRAO";
    ~TGuiasEmitidasMGR() override;

    const std::vector<TGuiaEmitida>& Calcular(const TFiltroGuia& filtro);
    // Keeps the guides of the last run, each replacing the one of the same key, and marks the small
    // guides they took in. Throws when nothing was computed.
    void Gravar();
    const std::vector<TGuiaEmitida>& Guias() const { return FGuias; }
    // Problems found by the last run, one text each (companies without data, guides not due...).
    const std::vector<std::string>& Inconsistencias() const { return FInconsistencias; }

    // The due date of the company's guide of the kind and competence (YYYYMM; the 13th's YYYY13):
    // its legal day (VencimentoLegalGuia) brought back to the banking day before when the banks do
    // not open on it at the company's place.
    TDateTime_VEK VencimentoDaGuia(int empresa, TTipoGuiaEmitida tipo, int referencia);

    // The company's name in force at the competence, as its guides print it.
    std::string NomeEmpresa(int empresa, int referencia) { return DadoEmpresa("BDNOMEMP", empresa, referencia); }
    // Its short name, for the names of the guide files.
    std::string ApelidoEmpresa(int empresa, int referencia) { return DadoEmpresa("BDAPEEMP", empresa, referencia); }
    // The kept guides of a company (0: all) and competence, in key order.
    std::vector<TGuiaEmitida> Emitidas(int empresa, int referencia, TTipoGuiaEmitida tipo);

    TGuiasEmitidasMGR(const TGuiasEmitidasMGR&) = delete;
    TGuiasEmitidasMGR& operator=(const TGuiasEmitidasMGR&) = delete;

protected:
    TGuiasEmitidasMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    // The kind's guides with their legal due date (see VencimentoLegalGuia) and amounts.
    virtual std::vector<TGuiaEmitida> CalculaGuias(Transaction& leitura, const TFiltroGuia& filtro) = 0;
    // Whether a guide below the minimum waits for the next (GPS and DARF) or is paid as it is.
    virtual bool TemValorMinimo() const { return true; }
    // The minimum of the competence (see ValorMinimoGuia).
    virtual Currency ValorMinimo(Transaction&, int /*referencia*/) { return ValorMinimoGuia(); }
    // Further writes of a kept guide in the same transaction (the compensations it made).
    virtual void GravaComplemento(Transaction&, const TGuiaEmitida&) {}
    void Inconsistencia(std::string texto) { FInconsistencias.push_back(std::move(texto)); }
    // The CNPJ of the company, the identifier of its guides.
    static std::string CNPJEmpresa(Transaction& t, int empresa);

    std::vector<TGuiaEmitida> FGuias;
    std::vector<std::string> FInconsistencias;

private:
    std::string DadoEmpresa(const char* coluna, int empresa, int referencia);
    void AcumulaPendentes(Transaction& t, TGuiaEmitida& g);
};

}  // namespace pm
