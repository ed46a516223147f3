-- The pay item of the first days of a leave for illness or accident, which the employer pays as
-- the employee's full salary (Lei 8.213/1991 art. 60 § 3): the engine gives it the days from the
-- first day away to the day before the situation, in the commercial month of 30 days, as its
-- reference in days. Being salary it takes the salary's incidences (INSS, IRRF, FGTS, the
-- salário-família base, RAIS and PIS) and its place in the chart, under the normal hours that make
-- the balance of salary (0.001.1), group 90082; it prints with the salary. eSocial nature 1000
-- (salário, vencimento, soldo): the law calls these days salary, not a benefit nor its complement.
update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, BDHEVER, BDINSSVER, BDIRVER, BDFGTSVER, BDBASESFVER, BDDSRVER, BDRAISVER, BDPISVER, BDMEDIA13VER, BDMEDIAFERVER, BDFORMULAREFAUXVER, BDFORMULAREFVER, BDFORMULAVALVER, BDATIVOVER) values (90082, 'Salário enfermidade', NULL, '0.001.1.1', 0, 1, 0, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 'FALSE', 'FALSE', 'FALSE', NULL, NULL, NULL, 'TRUE') matching (BDCODVER);
update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, BDHEVER, BDINSSVER, BDIRVER, BDFGTSVER, BDBASESFVER, BDDSRVER, BDRAISVER, BDPISVER, BDMEDIA13VER, BDMEDIAFERVER, BDFORMULAREFAUXVER, BDFORMULAREFVER, BDFORMULAVALVER, BDATIVOVER) values (3, 'Salário enfermidade (15 primeiros dias)', 'Salário enfermidade', '0.001.1.1.001', 0, 1, 2, 0, 1, 1, 1, 1, 'FALSE', 'TRUE', 'TRUE', 'FALSE', 'FALSE', NULL, NULL, 'PROPORCAO(SALARIO; REFERENCIA; 30)', 'TRUE') matching (BDCODVER);
update KPX_BASE_TVERBAS set BDNATRUBRVER = 1000 where BDCODVER = 3;
