#pragma once
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TCheckBox;
class TRateioFolhaNormal;

// "Cálculo da folha normal geral": the normal payroll of the month for every employee the filters
// select, over one company, several or all, by the general base's loop. What the normal payroll
// adds: an employee with the month stored is passed over unless "Recalcula folhas já gravadas no
// mês"; one with a complementary payroll of the month is not calculated; "Manter verbas"
// recalculates from the stored verbas; each batch lands with the apportionment of its employees by
// cost centre and the eSocial termination events of those dismissed in the month, so that no
// stored payroll lacks its event; a zero net and an employee without verbas are told.
class TfrCalculoGeralFolhaNormal : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralFolhaNormal(TComponent* owner);
    ~TfrCalculoGeralFolhaNormal() override;

    TCheckBox* ckRecalculaFolhas;
    TCheckBox* ckIndivFgts;
    TCheckBox* ckManterVerbas;

    void edReferenciaValidar(TObject* sender);
    void ckRecalculaFolhasClick(TObject* sender);

protected:
    bool TemVerbasCongeladas() override;
    bool ManterVerbasCongeladas() const override;
    bool PodeIniciarProcesso() override;
    TParCalculo Parametros(bool exclusao) const override;
    bool PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) override;
    bool PodeCalcular(const TColaboradorDoCalculo& atual) override;
    void ExecutaMotor(const TColaboradorDoCalculo& atual) override;
    void VerificaResultado(const TColaboradorDoCalculo& atual) override;
    void Aceito(const TColaboradorDoCalculo& atual) override;
    void JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) override;
    std::vector<std::string> LinhasLogExclusao() const override;

    struct TDesligado {
        int empresa = 0;
        int colaborador = 0;
        int categoriaESocial = 0;
        TDateTime_VEK rescisao;
    };
    // The eSocial termination event of an employee dismissed in the month, in `transacao` just
    // after his payroll.
    virtual void ExportarESocial(Transaction& transacao, const TDesligado& desligado);

private:
    // Lives for a run, so that its batches prepare the apportionment's statements once.
    std::unique_ptr<TRateioFolhaNormal> rateio_;
    std::vector<TDesligado> FListaColExportar;  // the dismissed of the open batch
};

}  // namespace pm
