-- A payment of income received cumulatively (a complement of earlier years' competences) is taxed
-- apart from the month's other income: the IR sheet row says so, with the number of months.
ALTER TABLE KPXF_EMP_TFICHAIRRF ADD BDVERCALCRRA INTEGER DEFAULT 0;
ALTER TABLE KPXF_EMP_TFICHAIRRF ADD BDMESESRRA INTEGER DEFAULT 0;

-- Each intermittent call is paid and taxed on its own: its rows name the call's contract (0: none).
ALTER TABLE KPXF_EMP_TFICHAIRRF ADD BDCODCONTTI INTEGER DEFAULT 0;
