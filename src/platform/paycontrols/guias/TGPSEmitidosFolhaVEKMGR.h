#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/paycontrols/guias/TGuiasEmitidasMGR.h"

namespace pm {

class TCalculoGPS;

// The GPS of the stored payrolls of a competence: the month's guide of TCalculoGPS for the kind
// (normal, complementary, 13th, 13th complement), less, on the normal payroll's guide, the INSS
// retained on the company's invoices (Lei 8.212/1991 art. 31) and the compensation entries whose
// months include the competence. Due the 20th of the next month, the 13th's on 20 December.
class TGPSEmitidosFolhaVEKMGR : public TGuiasEmitidasMGR {
public:
    TGPSEmitidosFolhaVEKMGR(DbContext& db, TComponent* owner, bool cad) : TGuiasEmitidasMGR(db, owner, cad) {}
    static std::unique_ptr<TGPSEmitidosFolhaVEKMGR> CreateMGR(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TGPSEmitidosFolhaVEKMGR>(db, owner, cad);
    }

    // The payroll types of the GPS (TTipoFolhaGPS, by ordinal): display text and calculation-type code.
    struct TTipoFolhaGPS {
        const char* texto;
        int tipoCalculo;
    };
    static const std::vector<TTipoFolhaGPS>& TiposFolhaGPS();
    // The reasons of a complementary payroll (KPX_BASE_TTIPOFOLHACOMP): code and description.
    std::vector<std::pair<int, std::string>> TiposFolhaComplementar();
    // The guide kind of a calculation-type code of the GPS payroll types (1, 7, 4, 5); others throw.
    static TTipoGuiaEmitida TipoGuia(int tipoCalculo);
    // Kind 1: the company has a 13th complement of the competence's year whose GPS was not issued
    // (it must be issued before December's). Kind 2: the 13th complement's GPS of that year was
    // issued below the minimum (December's guide takes it).
    bool GetGuiaGerada(int empresa, int referencia, int tipo);
    // The payment code of the company's GPS at the competence: the one its GPS register names
    // (BDCODPAGGPS), else 2003 for a company of the Simples Nacional, else 2100 (companies by CNPJ).
    int CodigoPagamentoEmpresa(int empresa, int referencia);
    // The competence a guide of the kind is kept under: YYYY13 for the 13th, December for its
    // complement, else the competence.
    static int ReferenciaDaGuia(TTipoGuiaEmitida tipo, int referencia);
    void SetTipoFolhaComp(int tipo) { FTipoFolhaComp = tipo; }
    int GetTipoFolhaComp() const { return FTipoFolhaComp; }

protected:
    std::vector<TGuiaEmitida> CalculaGuias(Transaction& leitura, const TFiltroGuia& filtro) override;
    void GravaComplemento(Transaction& t, const TGuiaEmitida& g) override;
    // The GPS minimum of the INSS table in force (R$ 10,00 when it has none).
    Currency ValorMinimo(Transaction& leitura, int referencia) override;
    // The guide of each company (or, in the booklet, of each employee) from the month's rows.
    virtual std::vector<TGuiaEmitida> GuiasDoCalculo(Transaction& leitura, TCalculoGPS& calculo, const TFiltroGuia& filtro);
    // One guide from a row of TCalculoGPS::ExecutaCalcGps.
    TGuiaEmitida GuiaDaLinha(Transaction& leitura, const DbRows& linhas, size_t linha, const TFiltroGuia& filtro);

private:
    void DeduzRetencoesECompensacoes(Transaction& leitura, TGuiaEmitida& g);
    // The code of the company's GPS register in force at the competence; 0 when it names none.
    static int CodigoPagamentoRegistrado(Transaction& leitura, int empresa, int referencia);

    int FTipoFolhaComp = 0;
    // The compensation of each entry taken by each guide of the run: company -> (entry key, amount).
    std::map<int, std::vector<std::pair<int, Currency>>> FCompensacoes;
};

}  // namespace pm
