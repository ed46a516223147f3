-- The compensatory allowance of a contract suspension of the emergency programme (MP 936/2020,
-- Lei 14.020/2020 art. 8, § 5): 30 % of the salary that a company with revenue above 4,8 million
-- pays the suspended employee. It is indemnity: outside the INSS, FGTS and IRRF bases and the
-- averages. The situation entry enables it for the suspension's period; it is paid during the
-- suspension, so a month the suspension covers in part pays it for the days covered (of the
-- commercial month of 30). SALARIO * 0,3 * days / 30 is SALARIO * days / 100: exact in four
-- places, so the value is rounded once, to the cent.
update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, BDHEVER, BDINSSVER, BDIRVER, BDFGTSVER, BDBASESFVER, BDDSRVER, BDRAISVER, BDPISVER, BDMEDIA13VER, BDMEDIAFERVER, BDFORMULAREFAUXVER, BDFORMULAREFVER, BDFORMULAVALVER, BDATIVOVER) values (371, 'Ajuda compensatória mensal (MP 936/2020)', 'Ajuda compensatória', '0.001.3.0.371', 0, 2, 0, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 'FALSE', 'FALSE', 'FALSE', NULL, NULL, 'PROPORCAO(SALARIO * 0,3; DIAS_VIGENCIA; 30)', 'TRUE') matching (BDCODVER);
-- eSocial nature 1019 (ajuda compensatória of the emergency programme).
update KPX_BASE_TVERBAS set BDNATRUBRVER = 1019 where BDCODVER = 371;
