-- INSS employee table (code 1, the table a company uses when it has no other), progressive: the
-- contribution is base x rate of its band - amount to deduct, capped at the last limit. The amount
-- to deduct of a band is that of the band before plus the limit before x (rate - rate before),
-- kept exact to four decimals. Only the competences where the table changes are written: the
-- engines take the latest one not after the month.

-- Principal only when no other table already is, so a database with its own principal table keeps it.
update or insert into KPXF_TABELAS_TINSS (BDCODINSS, BDDESCINSS, BDPRINCIPAL)
values (1, 'INSS EMPREGADOS',
        (select iif(count(*) = 0, 'TRUE', 'FALSE') from KPXF_TABELAS_TINSS
          where upper(BDPRINCIPAL) = 'TRUE' and BDCODINSS <> 1))
matching (BDCODINSS);

-- Data of each competence: the GPS minimum (a guide below R$ 10,00 is not collected).
update or insert into KPXF_TABELAS_TINSSDADOS (BDCODINSS, BDREFINSS, BDMINIMOGPS) values (1, 202501, 10.0000) matching (BDCODINSS, BDREFINSS);
update or insert into KPXF_TABELAS_TINSSDADOS (BDCODINSS, BDREFINSS, BDMINIMOGPS) values (1, 202601, 10.0000) matching (BDCODINSS, BDREFINSS);

-- 2025: bands up to 1.518,00 / 2.793,88 / 4.190,83 / 8.157,41.
update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR) values (1, 202501, 1, 1518.0000, 7.5000, 0.0000) matching (BDCODINSS, BDREFINSS, BDORDEM);
update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR) values (1, 202501, 2, 2793.8800, 9.0000, 22.7700) matching (BDCODINSS, BDREFINSS, BDORDEM);
update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR) values (1, 202501, 3, 4190.8300, 12.0000, 106.5864) matching (BDCODINSS, BDREFINSS, BDORDEM);
update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR) values (1, 202501, 4, 8157.4100, 14.0000, 190.4030) matching (BDCODINSS, BDREFINSS, BDORDEM);

-- 2026: bands up to 1.621,00 / 2.902,84 / 4.354,27 / 8.475,55.
update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR) values (1, 202601, 1, 1621.0000, 7.5000, 0.0000) matching (BDCODINSS, BDREFINSS, BDORDEM);
update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR) values (1, 202601, 2, 2902.8400, 9.0000, 24.3150) matching (BDCODINSS, BDREFINSS, BDORDEM);
update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR) values (1, 202601, 3, 4354.2700, 12.0000, 111.4002) matching (BDCODINSS, BDREFINSS, BDORDEM);
update or insert into KPXF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR) values (1, 202601, 4, 8475.5500, 14.0000, 198.4856) matching (BDCODINSS, BDREFINSS, BDORDEM);
