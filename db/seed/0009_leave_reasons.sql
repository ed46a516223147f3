-- Kinds of situation (leave): the eSocial leave reason (table 18), the group the payroll treats them
-- by (1 illness, 2 invalidity, 3 maternity, 6 military service, 7 unpaid leave, 8 work accident,
-- 9 prison) and, valid from 2000, the waiting days the employer pays before the leave starts and the
-- SEFIP movement codes of the leave and of the return: P1 illness over 15 days, O1 work accident,
-- Q1 maternity, U3 invalidity pension, R military service, X unpaid leave, Y other leaves (prison);
-- returns Z1 maternity, Z2 accident, Z4 military service, Z5 the others.
update or insert into KPX_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDCODMOTESSIT, BDGRUPOSIT, BDSUSPMP) values (1, 'Doença (afastamento superior a 15 dias)', 3, 1, 'FALSE') matching (BDCODSIT);
update or insert into KPX_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDCODMOTESSIT, BDGRUPOSIT, BDSUSPMP) values (2, 'Acidente ou doença do trabalho', 1, 8, 'FALSE') matching (BDCODSIT);
update or insert into KPX_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDCODMOTESSIT, BDGRUPOSIT, BDSUSPMP) values (3, 'Licença-maternidade', 17, 3, 'FALSE') matching (BDCODSIT);
update or insert into KPX_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDCODMOTESSIT, BDGRUPOSIT, BDSUSPMP) values (4, 'Aposentadoria por invalidez', 6, 2, 'FALSE') matching (BDCODSIT);
update or insert into KPX_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDCODMOTESSIT, BDGRUPOSIT, BDSUSPMP) values (5, 'Serviço militar', 29, 6, 'FALSE') matching (BDCODSIT);
update or insert into KPX_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDCODMOTESSIT, BDGRUPOSIT, BDSUSPMP) values (6, 'Licença não remunerada', 21, 7, 'FALSE') matching (BDCODSIT);
update or insert into KPX_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDCODMOTESSIT, BDGRUPOSIT, BDSUSPMP) values (7, 'Cárcere', 11, 9, 'FALSE') matching (BDCODSIT);
update or insert into KPX_BASE_TPREPSIT_DIA (BDCODSIT, BDDATASTD, BDCODMOTESSIT, BDCARENSIT, BDCODMFGENT, BDCODMFGSAI) values (1, '2000-01-01', 3, 15, 'P1', 'Z5') matching (BDCODSIT, BDDATASTD);
update or insert into KPX_BASE_TPREPSIT_DIA (BDCODSIT, BDDATASTD, BDCODMOTESSIT, BDCARENSIT, BDCODMFGENT, BDCODMFGSAI) values (2, '2000-01-01', 1, 15, 'O1', 'Z2') matching (BDCODSIT, BDDATASTD);
update or insert into KPX_BASE_TPREPSIT_DIA (BDCODSIT, BDDATASTD, BDCODMOTESSIT, BDCARENSIT, BDCODMFGENT, BDCODMFGSAI) values (3, '2000-01-01', 17, 0, 'Q1', 'Z1') matching (BDCODSIT, BDDATASTD);
update or insert into KPX_BASE_TPREPSIT_DIA (BDCODSIT, BDDATASTD, BDCODMOTESSIT, BDCARENSIT, BDCODMFGENT, BDCODMFGSAI) values (4, '2000-01-01', 6, 0, 'U3', 'Z5') matching (BDCODSIT, BDDATASTD);
update or insert into KPX_BASE_TPREPSIT_DIA (BDCODSIT, BDDATASTD, BDCODMOTESSIT, BDCARENSIT, BDCODMFGENT, BDCODMFGSAI) values (5, '2000-01-01', 29, 0, 'R', 'Z4') matching (BDCODSIT, BDDATASTD);
update or insert into KPX_BASE_TPREPSIT_DIA (BDCODSIT, BDDATASTD, BDCODMOTESSIT, BDCARENSIT, BDCODMFGENT, BDCODMFGSAI) values (6, '2000-01-01', 21, 0, 'X', 'Z5') matching (BDCODSIT, BDDATASTD);
update or insert into KPX_BASE_TPREPSIT_DIA (BDCODSIT, BDDATASTD, BDCODMOTESSIT, BDCARENSIT, BDCODMFGENT, BDCODMFGSAI) values (7, '2000-01-01', 11, 0, 'Y', 'Z5') matching (BDCODSIT, BDDATASTD);
