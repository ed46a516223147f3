-- IRRF reduction of IR table 1 from 01/2026, on the monthly taxable income: up to 5.000,00 the
-- tax is reduced by up to 312,89 (index 0); up to 7.350,00 by 978,62 - 0,133145 x income; above
-- that, none. The reduction never exceeds the tax. The reduction's code is the database's, so the
-- row is matched by table and competence and its bands and kinds find the code the same way.

update or insert into KPXF_TABELAS_TIRREDUCAO (BDCODIR, BDREFIR) values (1, 202601) matching (BDCODIR, BDREFIR);

update or insert into KPXF_TABELAS_TIRREDFAIXAS (BDCODIR, BDCODIRRED, BDCODFAIXA, BDVALORATE, BDLIMITEDED, BDINDICE)
values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 1, 5000.0000, 312.8900, 0.000000) matching (BDCODIR, BDCODIRRED, BDCODFAIXA);
update or insert into KPXF_TABELAS_TIRREDFAIXAS (BDCODIR, BDCODIRRED, BDCODFAIXA, BDVALORATE, BDLIMITEDED, BDINDICE)
values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 2, 7350.0000, 978.6200, 0.133145) matching (BDCODIR, BDCODIRRED, BDCODFAIXA);

-- The calculation kinds it applies to: the download's default set (0, 1, 2, 3, 4, 6, 15, 16).
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 0) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 1) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 2) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 3) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 4) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 6) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 15) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
update or insert into KPXF_TABELAS_TIRREDITENS (BDCODIR, BDCODIRRED, BDTIPOCALC) values (1, (select min(BDCODIRRED) from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = 202601), 16) matching (BDCODIR, BDCODIRRED, BDTIPOCALC);
