-- The national holidays (Lei 662/1949 as Lei 10.607/2002 left it, Lei 6.802/1980, Lei 14.759/2023)
-- for every company: a day of rest for the DSR and no day for a payment. Those of a fixed day and
-- month hold every year; Good Friday, which follows Easter, and the 20th of November, national
-- since 2024, are written for each year from 2024 to 2030. Carnival and Corpus Christi are no
-- national holidays (the federal calendar makes them optional days off): where a state or a
-- city declares them they go into the holiday register with that state or city, as do the other
-- state and city holidays.
-- A holiday already registered as national for the same day is kept as it is, so loading this
-- file again, or into a database with holidays of its own, changes nothing of them; a new row
-- takes the next free code.

-- Every year.
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDMESDIAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Confraternização Universal', '0101', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI is null and N.BDMESDIAFERI = '0101'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDMESDIAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Tiradentes', '2104', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI is null and N.BDMESDIAFERI = '2104'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDMESDIAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Dia Mundial do Trabalho', '0105', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI is null and N.BDMESDIAFERI = '0105'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDMESDIAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Independência do Brasil', '0709', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI is null and N.BDMESDIAFERI = '0709'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDMESDIAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Nossa Senhora Aparecida', '1210', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI is null and N.BDMESDIAFERI = '1210'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDMESDIAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Finados', '0211', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI is null and N.BDMESDIAFERI = '0211'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDMESDIAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Proclamação da República', '1511', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI is null and N.BDMESDIAFERI = '1511'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDMESDIAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Natal', '2512', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI is null and N.BDMESDIAFERI = '2512'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);

-- Good Friday, two days before Easter Sunday.
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Paixão de Cristo', date '2024-03-29', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2024-03-29'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Paixão de Cristo', date '2025-04-18', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2025-04-18'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Paixão de Cristo', date '2026-04-03', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2026-04-03'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Paixão de Cristo', date '2027-03-26', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2027-03-26'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Paixão de Cristo', date '2028-04-14', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2028-04-14'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Paixão de Cristo', date '2029-03-30', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2029-03-30'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Paixão de Cristo', date '2030-04-19', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2030-04-19'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);

-- Dia Nacional de Zumbi e da Consciência Negra, national from 2024 on.
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Dia Nacional de Zumbi e da Consciência Negra', date '2024-11-20', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2024-11-20'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Dia Nacional de Zumbi e da Consciência Negra', date '2025-11-20', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2025-11-20'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Dia Nacional de Zumbi e da Consciência Negra', date '2026-11-20', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2026-11-20'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Dia Nacional de Zumbi e da Consciência Negra', date '2027-11-20', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2027-11-20'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Dia Nacional de Zumbi e da Consciência Negra', date '2028-11-20', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2028-11-20'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Dia Nacional de Zumbi e da Consciência Negra', date '2029-11-20', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2029-11-20'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
insert into TFERIADOSNOVO (BDCODFERI, BDDESCFERI, BDDATAFERI, BDFERIBANC)
    select (select coalesce(max(F.BDCODFERI), 0) + 1 from TFERIADOSNOVO F), 'Dia Nacional de Zumbi e da Consciência Negra', date '2030-11-20', 'FALSE' from RDB$DATABASE
    where not exists (select 1 from TFERIADOSNOVO N where N.BDDATAFERI = date '2030-11-20'
      and coalesce(N.BDCODUF, 0) = 0 and coalesce(N.BDCODCID, 0) = 0 and coalesce(N.BDCODSINTRAB, 0) = 0);
