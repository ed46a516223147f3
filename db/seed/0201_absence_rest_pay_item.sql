-- The pay item of the paid weekly rest an unjustified absence loses (Lei 605/1949 art. 6): the
-- engine gives it the rest days lost (the Sunday and holidays of each week with an absence) as
-- its reference in days, and it is deducted as the absence is, from the same bases. Its group
-- under "Faltas e atrasos" is 90200; it prints with the absences. eSocial nature 9211 (DSR on
-- absences).
update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, BDHEVER, BDINSSVER, BDIRVER, BDFGTSVER, BDBASESFVER, BDDSRVER, BDRAISVER, BDPISVER, BDMEDIA13VER, BDMEDIAFERVER, BDFORMULAREFAUXVER, BDFORMULAREFVER, BDFORMULAVALVER, BDATIVOVER) values (90200, 'DSR sobre faltas', NULL, '0.007.0.2', 1, 14, 0, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 'FALSE', 'FALSE', 'FALSE', NULL, NULL, NULL, 'TRUE') matching (BDCODVER);
update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, BDHEVER, BDINSSVER, BDIRVER, BDFGTSVER, BDBASESFVER, BDDSRVER, BDRAISVER, BDPISVER, BDMEDIA13VER, BDMEDIAFERVER, BDFORMULAREFAUXVER, BDFORMULAREFVER, BDFORMULAVALVER, BDATIVOVER) values (52, 'DSR sobre faltas', 'DSR faltas', '0.007.0.2.001', 1, 14, 2, 0, 1, 1, 1, 1, 'FALSE', 'TRUE', 'TRUE', 'FALSE', 'FALSE', NULL, NULL, 'PROPORCAO(SALARIO; REFERENCIA; 30)', 'TRUE') matching (BDCODVER);
update KPX_BASE_TVERBAS set BDNATRUBRVER = 9211 where BDCODVER = 52;
