object IWForm1: TIWForm1
  Left = 0
  Top = 0
  Width = 640
  Height = 480
  Title = 'Desktop controls'
  object Button1: TIWZQJQButton
    Left = 16
    Top = 16
    Width = 120
    Height = 30
    Caption = 'Send'
    JQButtonOptions.OnClick.Script = 'function(event, ui) {'#13#10'  document.title = ''Sent'';'#13#10'}'
  end
  object Grid1: TIWZQJQGrid
    Left = 16
    Top = 64
    Width = 400
    Height = 240
    JQGridOptions.ColModel = <
      item
        Name = 'col1'
        Caption = 'Old'
      end>
  end
end
