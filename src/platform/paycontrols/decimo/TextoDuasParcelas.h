#pragma once

namespace pm {

// Why there is no 13th-salary advance in December and January: the two instalments of the law.
inline constexpr const char* kTextoDuasParcelas =
    "Em conformidade com a ^Lei 4.749/1965 e o ^Decreto n° 57.155/65 o décimo terceiro deverá ser pago em duas "
    "parcelas.\n\n^De acordo com o artigo 2º da ^Lei 4.749/1965, bem como o artigo 3º do ^Decreto n° 57.155/65 o "
    "empregador deverá realizar o pagamento da primeira parcela entre os meses de fevereiro e novembro de cada ano.\n\n"
    "^Com base no artigo 1º do ^Decreto 57.155/65 e artigo 1º da ^Lei 4.749/1965 a segunda parcela será paga pelo "
    "empregador em dezembro, até o dia 20/12 de cada ano.";

}  // namespace pm
