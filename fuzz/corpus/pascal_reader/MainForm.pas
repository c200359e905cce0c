unit MainForm;

{$mode delphi}

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs,
  StdCtrls, ExtCtrls;

type
  TForm1 = class(TForm)
    Button1: TButton;
    Memo1: TMemo;
    Timer1: TTimer;
    procedure Button1Click(Sender: TObject);
    procedure FormCreate(Sender: TObject);
    procedure Timer1Timer(Sender: TObject);
  private
    FCount: Integer; // ticks since start
    procedure Log(const S: string);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  end;

var
  Form1: TForm1;

implementation

{$R *.dfm}

(* The form keeps a running count of timer ticks
   and logs every button press. *)

constructor TForm1.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FCount := 0;
end;

destructor TForm1.Destroy;
begin
  Timer1.Enabled := False;
  inherited;
end;

procedure TForm1.Log(const S: string);
begin
  Memo1.Lines.Add(FormatDateTime('hh:nn:ss', Now) + ' ' + S);
end;

procedure TForm1.FormCreate(Sender: TObject);
begin
  Caption := 'Ticker (don''t close)';
  with Memo1 do
  begin
    Clear;
    ReadOnly := True;
  end;
  Timer1.Interval := 1000;
end;

procedure TForm1.Button1Click(Sender: TObject);
var
  I: Integer;
  Total: Int64;
begin
  Total := 0;
  for I := 1 to FCount do
    Total := Total + I;
  if Total > 1000 then
  begin
    Log('Large total: ' + IntToStr(Total));
    ShowMessage('Total is large; see the log');
  end
  else
    Log('Total: ' + IntToStr(Total));
end;

procedure TForm1.Timer1Timer(Sender: TObject);
begin
  Inc(FCount);
  case FCount mod 4 of
    0: Log('tick {0}');
    1, 2: Log('tick (* 1 or 2 *)');
  else
    Log('tick // 3');
  end;
end;

end.
