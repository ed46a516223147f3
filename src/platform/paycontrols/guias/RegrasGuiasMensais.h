#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// The kinds of guide issued from the stored payrolls (TDARFPADRAO.BDTIPOGUIA).
enum class TTipoGuiaEmitida {
    GPSFolha = 1,
    GPS13Salario = 2,
    GPS13Complemento = 3,
    GPSFolhaComplementar = 4,
    GPSFunRural = 5,
    CarneGPS = 6,
    DarfIRRF = 7,
    DarfPIS = 8,
    GRCSColaboradores = 9,
    GRCSPatronal = 10,
    GPSContratante = 11,
};

// The legal due date of a guide of the competence (YYYYMM; for the 13th's GPS YYYY13), before it
// is brought back to a working day:
//   GPS: the 20th of the next month (Lei 8.212/1991 art. 30 I b); the 13th: 20 December;
//   DARF IRRF: the 20th of the month after the payment (Lei 11.196/2005 art. 70 I d);
//   DARF PIS: the 25th of the next month (MP 2.158-35/2001 art. 13; Lei 11.933/2009 art. 1), or the
//     postponed day of 03 to 05/2020 when `prorrogacaoPIS` (Portarias ME 139 and 245 of 2020);
//   GRCS of employees: the last day of the month after the deduction (CLT art. 583);
//   GRCS of the employer: 31 January of the competence's year (CLT art. 587).
TDateTime_VEK VencimentoLegalGuia(TTipoGuiaEmitida tipo, int referencia, bool prorrogacaoPIS = false);
// The postponed PIS due date of a competence, or the empty date when none was granted.
TDateTime_VEK VencimentoPISProrrogado(int referencia);

// A guide below this is not paid: it is added to the next one (Lei 9.430/1996 art. 68 for the DARF;
// the GPS minimum of the INSS table, R$ 10,00 when the table has none).
Currency ValorMinimoGuia();

// One day's pay of a monthly salary (CLT art. 580 I): salary / 30, to cents half up.
Currency ContribuicaoSindicalEmpregado(Currency salarioMensal);

// A band of a union contribution table: capital from `inicio` to `fim` (0: open), rate in per cent
// and an amount added.
struct TFaixaContribuicaoSindical {
    Currency inicio, fim, aliquota, parcelaAdicional;
};
// The employer's contribution by the band its capital falls in (CLT art. 580 III): capital x rate
// + the band's added amount, to cents half up. No band: zero.
Currency ContribuicaoSindicalPatronal(Currency capital, const std::vector<TFaixaContribuicaoSindical>& faixas);

// What a company withholds of a service provider's invoice and pays in its name (Lei 8.212/1991
// art. 31): 11 % of the invoice, to cents half up; nothing when the 11 % is below the minimum of a
// guide (IN RFB 971/2009 art. 120).
Currency RetencaoNotaServico(Currency valorNota);

// PIS on the payroll of a non-profit entity: 1 % (MP 2.158-35/2001 art. 13), to cents half up.
Currency PisFolhaPagamento(Currency baseFolha);
// The legal nature codes of non-profit entities (group 3 of the CONCLA table: 3000 to 3999).
bool NaturezaSemFinsLucrativos(int naturezaJuridica);

// What a social-security amount leaves after the invoice retentions (Lei 8.212/1991 art. 31 § 1)
// and the compensations: neither goes below zero; what the retention exceeds is left for
// restitution or compensation.
struct TDeducaoGPS {
    Currency retencao;     // deducted of the retentions
    Currency retencaoExcedente;
    Currency saldo;        // the social-security amount left
};
TDeducaoGPS DeduzRetencao(Currency valorINSS, Currency retencao);
// What one compensation entry takes of the amount left: at most the entry's balance, at most
// `percentual` % of the guide's social-security amount (0: no limit), at most what is left.
Currency ParcelaCompensacao(Currency saldoGuia, Currency valorINSSGuia, Currency disponivel, Currency percentual);

}  // namespace pm
