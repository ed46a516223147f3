-- The FPAS codes with the other entities (terceiros) each collects for on the payroll, and the
-- usual third-party code of each, as the Receita Federal's table of rates by FPAS gives them
-- (IN RFB 971/2009, Anexo II and III; Lei 8.212/91 art. 94; Lei 11.457/2007 art. 3). SESCOOP
-- (bit 4096) replaces SENAI/SESI or SENAC/SESC for a cooperative (MP 2.168-40/2001 art. 10).
-- A code of 0000 collects for no entity: its rate is 0, present, not missing.
--
-- The FPAS rows of KPX_BASE_TFPAS_TERCEIROS may already hold rows users typed (their
-- BDCODFPASTERC is what the company register points at), so an FPAS and code already there keeps
-- its row and key; a missing one is added under the key FPAS x 10000 + code (5070079 for 507/0079),
-- far above the numbers the register hands out, and only where no row holds that key already. Then every row without a rate
-- whose code is made only of entities of its FPAS gets their sum (a code with an entity the FPAS
-- lacks keeps no rate and is named as missing where it is needed).

-- FPAS 507: Indústria.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (507, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (507, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (507, 4, 'SENAI', 1.0) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (507, 8, 'SESI', 1.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (507, 64, 'SEBRAE', 0.6) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (507, 4096, 'SESCOOP', 2.5) matching (BDFPAS, BDCODENT);
-- 0079 = Salário-educação 2,5 + INCRA 0,2 + SENAI 1,0 + SESI 1,5 + SEBRAE 0,6 = 5,8 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5070079, 507, '0079', 'Indústria' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 507 and BDCODTERC = '0079' or BDCODFPASTERC = 5070079);

-- FPAS 515: Comércio e serviços.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (515, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (515, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (515, 16, 'SENAC', 1.0) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (515, 32, 'SESC', 1.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (515, 64, 'SEBRAE', 0.6) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (515, 4096, 'SESCOOP', 2.5) matching (BDFPAS, BDCODENT);
-- 0115 = Salário-educação 2,5 + INCRA 0,2 + SENAC 1,0 + SESC 1,5 + SEBRAE 0,6 = 5,8 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5150115, 515, '0115', 'Comércio e serviços' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 515 and BDCODTERC = '0115' or BDCODFPASTERC = 5150115);

-- FPAS 523: Profissionais liberais e entidades de classe.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (523, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (523, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
-- 0003 = Salário-educação 2,5 + INCRA 0,2 = 2,7 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5230003, 523, '0003', 'Profissionais liberais e entidades de classe' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 523 and BDCODTERC = '0003' or BDCODFPASTERC = 5230003);

-- FPAS 531: Setor rural: indústria rural e agroindústria sem substituição.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (531, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (531, 2, 'INCRA', 2.7) matching (BDFPAS, BDCODENT);
-- 0003 = Salário-educação 2,5 + INCRA 2,7 = 5,2 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5310003, 531, '0003', 'Setor rural: indústria rural e agroindústria sem substituição' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 531 and BDCODTERC = '0003' or BDCODFPASTERC = 5310003);

-- FPAS 540: Transporte marítimo, fluvial e lacustre.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (540, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (540, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (540, 128, 'DPC', 2.5) matching (BDFPAS, BDCODENT);
-- 0131 = Salário-educação 2,5 + INCRA 0,2 + DPC 2,5 = 5,2 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5400131, 540, '0131', 'Transporte marítimo, fluvial e lacustre' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 540 and BDCODTERC = '0131' or BDCODFPASTERC = 5400131);

-- FPAS 558: Transporte aéreo.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (558, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (558, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (558, 256, 'Fundo Aeroviário', 2.5) matching (BDFPAS, BDCODENT);
-- 0259 = Salário-educação 2,5 + INCRA 0,2 + Fundo Aeroviário 2,5 = 5,2 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5580259, 558, '0259', 'Transporte aéreo' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 558 and BDCODTERC = '0259' or BDCODFPASTERC = 5580259);

-- FPAS 566: Estabelecimentos de ensino e entidades culturais.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (566, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (566, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (566, 32, 'SESC', 1.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (566, 64, 'SEBRAE', 0.3) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (566, 4096, 'SESCOOP', 2.5) matching (BDFPAS, BDCODENT);
-- 0099 = Salário-educação 2,5 + INCRA 0,2 + SESC 1,5 + SEBRAE 0,3 = 4,5 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5660099, 566, '0099', 'Estabelecimentos de ensino e entidades culturais' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 566 and BDCODTERC = '0099' or BDCODFPASTERC = 5660099);

-- FPAS 574: Empresas de comunicação e publicidade.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (574, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (574, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (574, 32, 'SESC', 1.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (574, 64, 'SEBRAE', 0.3) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (574, 4096, 'SESCOOP', 2.5) matching (BDFPAS, BDCODENT);
-- 0099 = Salário-educação 2,5 + INCRA 0,2 + SESC 1,5 + SEBRAE 0,3 = 4,5 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5740099, 574, '0099', 'Empresas de comunicação e publicidade' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 574 and BDCODTERC = '0099' or BDCODFPASTERC = 5740099);

-- FPAS 582: Órgãos do poder público.
-- 0000 = nenhuma entidade = 0 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5820000, 582, '0000', 'Órgãos do poder público' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 582 and BDCODTERC = '0000' or BDCODFPASTERC = 5820000);

-- FPAS 590: Cartórios e serviços notariais.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (590, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
-- 0001 = Salário-educação 2,5 = 2,5 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 5900001, 590, '0001', 'Cartórios e serviços notariais' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 590 and BDCODTERC = '0001' or BDCODFPASTERC = 5900001);

-- FPAS 604: Produtor rural: contribuição sobre a folha.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (604, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (604, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
-- 0003 = Salário-educação 2,5 + INCRA 0,2 = 2,7 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 6040003, 604, '0003', 'Produtor rural: contribuição sobre a folha' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 604 and BDCODTERC = '0003' or BDCODFPASTERC = 6040003);

-- FPAS 612: Transporte rodoviário.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (612, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (612, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (612, 64, 'SEBRAE', 0.6) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (612, 1024, 'SEST', 1.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (612, 2048, 'SENAT', 1.0) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (612, 4096, 'SESCOOP', 2.5) matching (BDFPAS, BDCODENT);
-- 3139 = Salário-educação 2,5 + INCRA 0,2 + SEBRAE 0,6 + SEST 1,5 + SENAT 1,0 = 5,8 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 6123139, 612, '3139', 'Transporte rodoviário' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 612 and BDCODTERC = '3139' or BDCODFPASTERC = 6123139);

-- FPAS 620: Transportador autônomo.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (620, 1024, 'SEST', 1.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (620, 2048, 'SENAT', 1.0) matching (BDFPAS, BDCODENT);
-- 3072 = SEST 1,5 + SENAT 1,0 = 2,5 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 6203072, 620, '3072', 'Transportador autônomo' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 620 and BDCODTERC = '3072' or BDCODFPASTERC = 6203072);

-- FPAS 639: Entidades beneficentes de assistência social isentas.
-- 0000 = nenhuma entidade = 0 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 6390000, 639, '0000', 'Entidades beneficentes de assistência social isentas' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 639 and BDCODTERC = '0000' or BDCODFPASTERC = 6390000);

-- FPAS 647: Trabalhador avulso: sindicatos e tomadores.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (647, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (647, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (647, 32, 'SESC', 1.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (647, 64, 'SEBRAE', 0.3) matching (BDFPAS, BDCODENT);
-- 0099 = Salário-educação 2,5 + INCRA 0,2 + SESC 1,5 + SEBRAE 0,3 = 4,5 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 6470099, 647, '0099', 'Trabalhador avulso: sindicatos e tomadores' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 647 and BDCODTERC = '0099' or BDCODFPASTERC = 6470099);

-- FPAS 655: Empresas de trabalho temporário e tomadores sem enquadramento.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (655, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
-- 0001 = Salário-educação 2,5 = 2,5 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 6550001, 655, '0001', 'Empresas de trabalho temporário e tomadores sem enquadramento' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 655 and BDCODTERC = '0001' or BDCODFPASTERC = 6550001);

-- FPAS 680: Operador portuário e trabalhador avulso portuário.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (680, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (680, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (680, 128, 'DPC', 2.5) matching (BDFPAS, BDCODENT);
-- 0131 = Salário-educação 2,5 + INCRA 0,2 + DPC 2,5 = 5,2 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 6800131, 680, '0131', 'Operador portuário e trabalhador avulso portuário' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 680 and BDCODTERC = '0131' or BDCODFPASTERC = 6800131);

-- FPAS 736: Bancos e instituições financeiras.
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (736, 1, 'Salário-educação', 2.5) matching (BDFPAS, BDCODENT);
update or insert into KPX_BASE_TFPAS_ENTIDADES (BDFPAS, BDCODENT, BDNOMEENT, BDALIQENT) values (736, 2, 'INCRA', 0.2) matching (BDFPAS, BDCODENT);
-- 0003 = Salário-educação 2,5 + INCRA 0,2 = 2,7 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 7360003, 736, '0003', 'Bancos e instituições financeiras' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 736 and BDCODTERC = '0003' or BDCODFPASTERC = 7360003);

-- FPAS 868: Empregador doméstico.
-- 0000 = nenhuma entidade = 0 %
insert into KPX_BASE_TFPAS_TERCEIROS (BDCODFPASTERC, BDFPAS, BDCODTERC, BDDESCRICAO) select 8680000, 868, '0000', 'Empregador doméstico' from RDB$DATABASE where not exists (select 1 from KPX_BASE_TFPAS_TERCEIROS where BDFPAS = 868 and BDCODTERC = '0000' or BDCODFPASTERC = 8680000);

-- A code's rate is the sum of its entities' (the code is the sum of their bits), as the view
-- of the rates works it out; a rate already stored stays.
update KPX_BASE_TFPAS_TERCEIROS T set T.BDALIQTERC = (select V.BDALIQTERC from VW_KPX_BASE_TFPAS_ALIQUOTA V
    where V.BDCODFPASTERC = T.BDCODFPASTERC) where T.BDALIQTERC is null;
