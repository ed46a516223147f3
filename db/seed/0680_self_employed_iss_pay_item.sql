-- ISS the taker withholds on a self-employed service, at the service's rate, among the deductions.
update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, BDHEVER, BDINSSVER, BDIRVER, BDFGTSVER, BDBASESFVER, BDDSRVER, BDRAISVER, BDPISVER, BDMEDIA13VER, BDMEDIAFERVER, BDFORMULAREFAUXVER, BDFORMULAREFVER, BDFORMULAVALVER, BDATIVOVER) values (525, 'ISS sobre serviços de autônomo', 'ISS autônomo', '9.010.2.0.003', 1, 33, 0, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 'FALSE', 'FALSE', 'FALSE', NULL, NULL, NULL, 'TRUE') matching (BDCODVER);
-- Its eSocial rubrica: another deduction, outside the contribution and IR bases.
update KPX_BASE_TVERBAS set BDNATRUBRVER = 9299, BDCODINCCPVER = '00', BDCODINCIRRFVER = '9' where BDCODVER = 525;
